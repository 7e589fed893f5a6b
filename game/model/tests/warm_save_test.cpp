// Records saved over and over: a kept encoder writes exactly what a fresh encode writes, whatever
// changed in between, and a warm save allocates nothing: the change, the encode at the end of the
// frame, the hand-over to the writer and the writer's write. It links the counting allocator,
// which replaces the global one, so it is an executable of its own.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/tests/counting_allocator.h"
#include "engine/core/tests/engine_fixture.h"
#include "framework/services/service_save_data.h"
#include "game/model/params_controller.h"
#include "game/model/params_file.h"
#include "game/model/user_data_controller.h"
#include "game/model/user_data_record.h"

namespace org::vandrel::corvath {
namespace {

using framework::services::SaveRecord;
using framework::services::ServiceSaveData;
using pellmoor::controllers::IncCoinsType;
using pellmoor::controllers::UserDataController;
using pellmoor::models::UserData;

TEST(KeptEncoderTest, WritesWhatAFreshEncodeWritesWhateverChangedBetween) {
  SaveRecord<UserData>::Encoder user;
  for (const UserData& data : {UserData::FromValues(200, 1, 1, 0), UserData::FromValues(-1e308, 7, 1'000'000, 0.5f),
                               UserData::FromValues(3.25, 2, 9, 1)}) {
    std::string bytes = "left over";
    user.Encode(data, bytes);
    EXPECT_EQ(bytes, SaveRecord<UserData>::Encode(data));
  }
  // Longer and shorter names, a level, the change count, then the length and the capacity.
  ParamsFile shrunk = ParamsFile::Grown({{"army", 1}, {"a parameter with a long name", 2}});
  shrunk.capacity = 1;
  const std::vector<ParamsFile> files = {
      ParamsFile::Grown({{"army", 1}, {"damage", 1}, {"speed", 1}}),
      ParamsFile::Grown({{"a parameter with a long name", 3}, {"d", 1}, {"speed", 40}}),
      {.entries = {{"army", 2}, {"damage", 1}, {"speed", 40}}, .capacity = 4, .version = 9},
      ParamsFile::Grown({{"army", 2}, {"damage", 1}, {"speed", 40}, {"farm_offline", 1}, {"earning", 1}}),
      shrunk,
  };
  SaveRecord<ParamsFile>::Encoder params;
  for (const ParamsFile& file : files) {
    std::string bytes = "left over";
    params.Encode(file, bytes);
    EXPECT_EQ(bytes, SaveRecord<ParamsFile>::Encode(file)) << file.entries.size() << " entries, version " << file.version;
  }
}

class WarmSaveTest : public engine::testing::EngineFixture {
 protected:
  // Allocations of every thread, the game's and the writer's, over 20 saves of what `change`
  // changes, once 5 saves have warmed the buffers, the encoder's graph and the writer's entries.
  template <class Change>
  std::uint64_t WarmSaveAllocations(Change change) {
    auto saveOnce = [&] {
      change();
      Frame();                    // encoded at the frame's end and handed to the writer
      ServiceSaveData::Flush();  // and written, so the writer thread's part is counted too
    };
    for (int i = 0; i < 5; ++i) saveOnce();
    const std::uint64_t before = engine::testing::AllocationCount();
    for (int i = 0; i < 20; ++i) saveOnce();
    return engine::testing::AllocationCount() - before;
  }
};

TEST_F(WarmSaveTest, AWarmDeferredSaveOfThePlayerRecordEncodedAndHandedToTheWriterAllocatesNothing) {
  UserDataController& controller = UserDataController::Instance();
  controller.Init();
  EXPECT_EQ(WarmSaveAllocations([&] { controller.ChangeCoins(1, IncCoinsType::NONE, {}); }), 0u);
  EXPECT_EQ(ServiceSaveData::Load<UserData>(UserDataController::SAVE_FILENAME)->Coins(), 225);
}

TEST_F(WarmSaveTest, AWarmSaveOfTheUpgradeLevelsAllocatesNothing) {
  ParamsSettings settings;
  for (const char* name : {"army", "damage", "speed"}) settings.Settings.emplace_back(name, name, 0, "", ValueSetting{});
  ParamsController& controller = ParamsController::Instance();
  controller.Init(settings);
  EXPECT_EQ(WarmSaveAllocations([&] { controller.At(1).IncLevel(); }), 0u);
  EXPECT_EQ(ServiceSaveData::Load<ParamsFile>(ParamsController::SAVE_FILENAME)->entries[1].level, 26);
}

}  // namespace
}  // namespace org::vandrel::corvath
