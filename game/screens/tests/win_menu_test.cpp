// The win reward: shown on the menu, paid once by COLLECT, times the tile under the marker after a
// watched video, and nothing extra after a video that fails; the stage goes up once every way.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "engine/ui/text.h"
#include "framework/models/app_data.h"
#include "framework/services/ads/service_ads.h"
#include "game/model/game_config.h"
#include "game/model/text_with_format.h"
#include "game/screens/main_menu.h"
#include "game/screens/tests/screens_fixture.h"
#include "game/screens/win_menu.h"
#include "game/screens/win_menu_template.h"
#include "platform/ads/automatic_ad_presenter.h"
#include "platform/ads/simulated_ad_network.h"
#include "platform/analytics/recording_event_analytics.h"

namespace org::vandrel::corvath::testing {
namespace {

using framework::services::ads::ServiceAds;
using platform::ads::AdKind;
using platform::ads::ShowOutcome;

constexpr float VIDEO_SECONDS = 0.5f;
// The reward curve: 100 at stage 1, 50 more each stage, so 500 at stage 9.
constexpr double REWARD_AT_9 = 500;

class WinMenuTest : public ScreensFixture {
 protected:
  WinMenuTest() {
    auto config = std::make_shared<GameConfigData>();
    config->WinEarned = ValueSetting{.Start = 100, .Koef = 0.5, .IncreaseType = ::IncreaseType::KOEF};
    GameConfig::SetData(config);

    platform::ads::AdNetworkSettings settings;
    settings.rewarded.loadLatency = 0;
    settings.rewarded.length = VIDEO_SECONDS;
    auto network = std::make_shared<platform::ads::SimulatedAdNetwork>(
        engine, settings, std::make_unique<platform::ads::AutomaticAdPresenter>());
    this->network = network.get();
    platform::ads::AdsSdk::Install(network);
    platform::analytics::EventAnalyticsSdk::Install(std::make_shared<platform::analytics::RecordingEventAnalytics>());
    framework::models::AdsData ads;
    ads.Reward = framework::models::AdData{
        .IsAvailable = true, .Ads = {{.Name = WinMenu::REWARD_PLACEMENT, .IdAndroid = "test/rewarded/coins_win"}}};
    ServiceAds::Instance().Init(ads, false);
  }

  // The win menu of stage 9, shown and settled.
  WinMenu& ShowWin() {
    MenusController& manager = EnterGame();
    UserDataController::Instance().SetStage(9);
    manager.Show<WinMenu>();
    Run(30);
    return *engine.FindObjectOfType<WinMenu>();
  }
  static std::string CoinsText(const WinMenu& menu) {
    return menu.Owner().Find(WIN_COINS_TEXT)->GetComponent<engine::ui::Text>()->GetText();
  }
  static std::string Coins(double value) { return "+" + TextWithFormat::DoubleToStr(value, TextWithFormat::DEFAULT_MAX_COUNT_NUMBERS); }
  void RunSeconds(float seconds) { Run(static_cast<int>(seconds / FRAME) + 1); }

  platform::ads::SimulatedAdNetwork* network = nullptr;
};

struct PayCase {
  const char* name;
  const char* button;
  ShowOutcome video;  // for the video button
  bool multiplied;    // paid times the tile under the marker; else once, by COLLECT
};
void PrintTo(const PayCase& c, std::ostream* os) { *os << c.name; }

class WinMenuPayTest : public WinMenuTest, public ::testing::WithParamInterface<PayCase> {};

TEST_P(WinMenuPayTest, TheRewardIsPaidOnceAndTheStageRaisedOnce) {
  const PayCase& c = GetParam();
  WinMenu& menu = ShowWin();
  UserDataController& user = UserDataController::Instance();
  EXPECT_EQ(menu.Reward(), REWARD_AT_9);
  EXPECT_EQ(CoinsText(menu), Coins(REWARD_AT_9));
  const double before = user.Coins();

  network->ScriptNextShow(AdKind::REWARDED, c.video);
  Tap(menu.Owner(), c.button);
  int multiplier = 1;
  if (std::string(c.button) == WIN_COLLECT_X3_BUTTON) {
    RunSeconds(VIDEO_SECONDS + 0.2f);
    CircleScroll& scroll = *menu.MultiplierScroll();
    if (c.multiplied) {
      // The strip spins, the X3 button is gone, and COLLECT meanwhile changes nothing.
      EXPECT_GT(scroll.CurrentSpeed(), 0);
      EXPECT_FALSE(menu.Owner().Find(WIN_COLLECT_X3_BUTTON)->ActiveInHierarchy());
      Tap(menu.Owner(), WIN_COLLECT_BUTTON);
      EXPECT_EQ(user.Coins(), before);
      RunSeconds(CircleScroll::MAX_SPIN_SECONDS + CircleScroll::SLOW_DOWN_SECONDS);
      ASSERT_EQ(scroll.CurrentSpeed(), 0);
      ASSERT_TRUE(menu.Paid());
      multiplier = scroll.MultiplierUnderMarker();
      EXPECT_EQ(CoinsText(menu), Coins(REWARD_AT_9 * multiplier));
    } else {
      // No reward yet: the plain COLLECT is still there and pays once.
      EXPECT_FALSE(menu.Paid());
      EXPECT_EQ(user.Coins(), before);
      EXPECT_EQ(user.Stage(), 9);
      Tap(menu.Owner(), WIN_COLLECT_BUTTON);
    }
  }
  EXPECT_EQ(user.Coins(), before + REWARD_AT_9 * multiplier);
  EXPECT_EQ(user.Stage(), 10);
  // Another tap, or a late video, before the next stage has loaded pays nothing more.
  menu.OnClickCollect();
  menu.OnClickCollectX3Coins();
  RunChange();
  EXPECT_EQ(user.Coins(), before + REWARD_AT_9 * multiplier);
  EXPECT_EQ(user.Stage(), 10);
  EXPECT_TRUE(MenusController::Instance()->IsShow<MainMenu>());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, WinMenuPayTest,
    ::testing::Values(PayCase{"Collect", WIN_COLLECT_BUTTON, ShowOutcome::COMPLETED, false},
                      PayCase{"VideoWatched", WIN_COLLECT_X3_BUTTON, ShowOutcome::COMPLETED, true},
                      PayCase{"VideoClosedEarly", WIN_COLLECT_X3_BUTTON, ShowOutcome::CLOSED_EARLY, false},
                      PayCase{"VideoFailed", WIN_COLLECT_X3_BUTTON, ShowOutcome::FAILED, false}),
    [](const ::testing::TestParamInfo<PayCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace org::vandrel::corvath::testing
