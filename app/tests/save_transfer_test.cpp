// The game's saves moved to another data folder through an export: the game there goes on where
// the player left off, and an export whose record the game cannot read is refused. The settings
// panel's export on the desktop holds the very moment it was asked for.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "app/game_content.h"
#include "app/headless_player.h"
#include "app/save_transfer.h"
#include "engine/core/file_io.h"
#include "engine/core/tests/engine_fixture.h"
#include "game/model/user_data_controller.h"

namespace corvath {
namespace {

namespace services = org::vandrel::framework::services;
using org::vandrel::pellmoor::controllers::UserDataController;

struct Progress {
  int stage = 0;
  double coins = 0;
};

// Starts the game on `folder`, plays `stages` stages (none: only its first frames, before any shot
// lands) and returns where it stands.
Progress Play(const std::filesystem::path& folder, int stages) {
  engine::Engine engine({.dataFolder = folder, .seed = 7});
  engine::Result<std::shared_ptr<GameContent>> game = LoadGame(engine);
  EXPECT_TRUE(game.Ok()) << game.Error();
  std::ostringstream out;
  PlayHeadless(engine, {.seconds = 600, .stages = std::max(stages, 1), .frames = stages > 0 ? -1 : 3}, out);
  return {UserDataController::Instance().Stage(), UserDataController::Instance().Coins()};
}

TEST(SaveTransferTest, AnImportedPlayerGoesOnWhereTheExportLeftOff) {
  const std::filesystem::path from = engine::testing::FreshTempFolder(), to = engine::testing::FreshTempFolder();
  const std::filesystem::path exportFile = from / "saves.json";
  const Progress played = Play(from, 2);
  ASSERT_EQ(played.stage, 3);
  // Two stages change no setting: one is stored as the settings screen would.
  ASSERT_TRUE(engine::WriteFileAtomically(from / "prefs.json", R"({"Sound": {"int": 0}})").Ok());

  engine::Result<int> exported = services::ExportSaves(from, exportFile, GameSaveFiles());
  ASSERT_TRUE(exported.Ok()) << exported.Error();
  ASSERT_EQ(exported.Value(), 3) << "the player record, the upgrade levels and the settings";
  engine::Result<int> imported = services::ImportSaves(exportFile, to, GameSaveFiles());
  ASSERT_TRUE(imported.Ok()) << imported.Error();
  for (const char* name : {"User.dat", "Params.dat", "prefs.json"})
    EXPECT_EQ(*engine::ReadFile(to / name), *engine::ReadFile(from / name)) << name;
  const Progress resumed = Play(to, 0);
  EXPECT_EQ(resumed.stage, played.stage);
  EXPECT_EQ(resumed.coins, played.coins);

  // Text where the player record belongs: the game's own reader refuses it.
  services::SaveFiles files = *services::DecodeSaveExport(*engine::ReadFile(exportFile), GameSaveFiles());
  files["User.dat"] = "not a record";
  engine::Result<services::SaveFiles> refused = services::DecodeSaveExport(services::EncodeSaveExport(files), GameSaveFiles());
  EXPECT_NE(refused.Error().find("User.dat cannot be used"), std::string::npos) << refused.Error();
  files = {{"prefs.json", R"({"Volume": {"int": "loud"}})"}};
  refused = services::DecodeSaveExport(services::EncodeSaveExport(files), GameSaveFiles());
  EXPECT_NE(refused.Error().find("'Volume'"), std::string::npos) << refused.Error();

  std::error_code ignored;
  for (const auto& folder : {from, to}) std::filesystem::remove_all(folder, ignored);
}

TEST(SaveTransferTest, ThePanelsExportHoldsCoinsNotYetWritten) {
  const std::filesystem::path from = engine::testing::FreshTempFolder(), to = engine::testing::FreshTempFolder();
  double coins = 0;
  services::SaveTransferOutcome outcome;
  {
    engine::Engine engine({.dataFolder = from, .seed = 7});
    ASSERT_TRUE(LoadGame(engine).Ok());
    std::ostringstream out;
    PlayHeadless(engine, {.frames = 3}, out);
    // Earned this frame: in memory only until the game's writer comes round.
    UserDataController::Instance().ChangeCoins(1234, org::vandrel::pellmoor::controllers::IncCoinsType::NONE, {});
    coins = UserDataController::Instance().Coins();
    FolderSaveExport(engine).Export([&](const services::SaveTransferOutcome& answer) { outcome = answer; });
    EXPECT_FALSE(FolderSaveExport(engine).CanImport());
  }
  ASSERT_TRUE(outcome.ok) << outcome.detail;
  EXPECT_EQ(outcome.detail, (from / PANEL_EXPORT_FILE).string()) << "the panel shows where it went";
  ASSERT_TRUE(services::ImportSaves(from / PANEL_EXPORT_FILE, to, GameSaveFiles()).Ok());
  EXPECT_EQ(Play(to, 0).coins, coins);

  std::error_code ignored;
  for (const auto& folder : {from, to}) std::filesystem::remove_all(folder, ignored);
}

}  // namespace
}  // namespace corvath
