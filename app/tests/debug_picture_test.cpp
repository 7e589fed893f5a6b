// The debug build's stage picker as the window shows it, read back from the screen: a tap on the
// debug menu's stage button opens the picker over the game, its panel and the first stages'
// buttons with their numbers are drawn, and only the buttons in sight exist. Runs on a virtual
// display; skips itself where no OpenGL context can be made.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/game_content.h"
#include "app/platform_stand_ins.h"
#include "app/ui_tapper.h"
#include "engine/core/file_io.h"
#include "engine/core/tests/engine_fixture.h"
#include "engine/desktop/run_windowed.h"
#include "engine/desktop/screenshot.h"
#include "engine/desktop/sdl_window.h"
#include "engine/gl/gl_render_device.h"
#include "engine/render/graphics.h"
#include "engine/render/image_codec.h"
#include "engine/ui/rect_transform.h"
#include "game/screens/debug_menu.h"
#include "game/screens/debug_menu_template.h"
#include "game/screens/ui_build.h"

namespace corvath {
namespace {

using namespace org::vandrel::pellmoor::menus;
namespace palette = org::vandrel::corvath::ui_build;

constexpr int WIDTH = 720, HEIGHT = 1280;

engine::Color At(const engine::render::Texture& picture, engine::Vector2 pixel) {
  // Screen pixels have a lower-left origin; the picture's rows go from the top.
  const int x = std::clamp(static_cast<int>(pixel.x), 0, picture.Width() - 1);
  const int y = std::clamp(picture.Height() - 1 - static_cast<int>(pixel.y), 0, picture.Height() - 1);
  const std::uint8_t* p = &picture.Pixels()[(static_cast<std::size_t>(y) * picture.Width() + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
}

float Distance(engine::Color a, engine::Color b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

// Pixels of `rect` near `color`.
int Near(const engine::render::Texture& picture, engine::Rect rect, engine::Color color) {
  int near = 0;
  for (float y = rect.y; y < rect.YMax(); ++y)
    for (float x = rect.x; x < rect.XMax(); ++x) near += Distance(At(picture, {x, y}), color) < 0.15f;
  return near;
}

engine::Rect ScreenRect(const engine::GameObject& object) {
  return object.GetComponent<engine::ui::RectTransform>()->ScreenRect();
}

TEST(DebugPictureTest, TheStageButtonOpensThePickerAndItsFirstStagesAreDrawn) {
  if (!engine::desktop::DisplayAvailable()) GTEST_SKIP() << "no display";
  const std::filesystem::path dataFolder = engine::testing::FreshTempFolder();
  const std::filesystem::path shot = dataFolder / "picker.png";
  {
    engine::Engine engine({.dataFolder = dataFolder, .app = {.bundleIdentifier = DEBUG_BUNDLE}, .seed = 11});
    engine::Result<std::shared_ptr<GameContent>> game = LoadGame(engine);
    ASSERT_TRUE(game.Ok()) << game.Error();
    InstallPlatform(engine, game.Value()->adNetwork, {.ads = false});

    UiTapper tapper(engine);
    double shownSince = -1, tappedAt = -1;
    bool saved = false, opened = false;
    engine::Rect panel, first;
    std::vector<int> stagesShown;
    std::string shotError;
    const engine::Callback<void()> hook([&] {
      const double t = engine.GetTime().UnscaledTime();
      DebugMenu* menu = engine.FindObjectOfType<DebugMenu>();
      if (!menu) return;
      if (shownSince < 0) shownSince = t;
      if (tappedAt < 0 && t - shownSince >= 1) {
        tappedAt = t;
        tapper.Tap(*menu->Owner().Find(DEBUG_STAGE_BUTTON)->GetComponent<engine::ui::RectTransform>());
      }
      tapper.BeforeFrame();
      if (tappedAt >= 0 && !saved && t - tappedAt >= 1) {
        saved = true;
        DebugSelectStageView* picker = menu->SelectLevelView();
        opened = picker && picker->Owner().ActiveInHierarchy();
        if (opened) {
          panel = ScreenRect(picker->Owner());
          for (DebugStageButton* button : engine.FindObjectsOfType<DebugStageButton>()) {
            stagesShown.push_back(button->Stage());
            if (button->Stage() == 1) first = ScreenRect(button->Owner());
          }
        }
        auto* device = dynamic_cast<engine::gl::GlRenderDevice*>(&engine::render::Graphics::Device());
        if (device && !engine::desktop::SaveScreenshot(*device, shot, shotError)) ADD_FAILURE() << shotError;
        engine.RequestQuit();
      }
    });
    engine.OnBeginFrame().Subscribe(hook);
    const int result = engine::desktop::RunWindowed(
        engine, {.width = WIDTH, .height = HEIGHT,
                 .onStart = [&] { engine.Scenes().LoadSceneAsync(engine.Scenes().ScenePathByBuildIndex(0)); }});
    engine.OnBeginFrame().Unsubscribe(hook);
    if (result != 0 && !saved) GTEST_SKIP() << "no OpenGL 4.3 context";
    ASSERT_EQ(result, 0);
    ASSERT_TRUE(saved) << "the debug menu never showed";
    ASSERT_TRUE(opened) << "the tap did not open the picker";

    engine::Result<std::string> file = engine::ReadFile(shot);
    ASSERT_TRUE(file.Ok()) << file.Error();
    engine::Result<engine::render::Texture> picture = engine::render::DecodeImage(*file);
    ASSERT_TRUE(picture.Ok()) << picture.Error();
    if (const char* keep = std::getenv("CORVATH_KEEP_PICTURES"))
      std::filesystem::copy_file(shot, std::filesystem::path(keep) / "debug_picker.png",
                                 std::filesystem::copy_options::overwrite_existing);

    // The panel over the middle of the screen, its rim in the panel's colour.
    EXPECT_GT(panel.width, WIDTH * 0.6f);
    EXPECT_LE(panel.XMax(), WIDTH);
    EXPECT_LT(Distance(At(*picture, {panel.x + 8, panel.Center().y}), palette::PANEL), 0.1f);
    // Stage 1's button at the top left of the list: its tile drawn and its number in gold.
    ASSERT_GT(first.width, 0) << "no view for stage 1";
    EXPECT_LT(first.x - panel.x, panel.width * 0.2f);
    EXPECT_GT(first.y, panel.Center().y);
    EXPECT_LT(Distance(At(*picture, {first.x + 4, first.Center().y}), palette::TILE), 0.1f);
    EXPECT_GT(Near(*picture, first, palette::GOLD), 10) << "the number is drawn";
    // Views only for the rows in sight.
    EXPECT_GE(stagesShown.size(), 25u);
    EXPECT_LE(stagesShown.size(), 40u);
  }
  std::error_code ignored;
  std::filesystem::remove_all(dataFolder, ignored);
}

}  // namespace
}  // namespace corvath
