// The "While you were away" menu in the game scene: it opens over the playing screen when a credit
// waits, shows the time and the coins, and pays once by the way the player takes.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "engine/ui/text.h"
#include "framework/models/app_data.h"
#include "framework/services/ads/service_ads.h"
#include "game/model/game_config.h"
#include "game/model/offline_earnings.h"
#include "game/model/text_with_format.h"
#include "game/screens/main_menu.h"
#include "game/screens/offline_menu.h"
#include "game/screens/offline_menu_template.h"
#include "game/screens/tests/screens_fixture.h"
#include "game/screens/win_menu.h"
#include "platform/ads/automatic_ad_presenter.h"
#include "platform/ads/simulated_ad_network.h"
#include "platform/analytics/recording_event_analytics.h"

namespace org::vandrel::corvath::testing {
namespace {

using platform::ads::AdKind;
using platform::ads::ShowOutcome;

constexpr float VIDEO_SECONDS = 0.5f;
// 100 coins in 10 s of play: 10 coins a second, for at most 30 minutes.
constexpr double RATE = 10;
constexpr double CAP_MINUTES = 30;

class OfflineMenuTest : public ScreensFixture {
 protected:
  OfflineMenuTest() {
    auto config = std::make_shared<GameConfigData>();
    config->Offline = ValueSetting{.Start = CAP_MINUTES, .Koef = 0.5, .IncreaseType = ::IncreaseType::KOEF};
    GameConfig::SetData(config);

    platform::ads::AdNetworkSettings settings;
    settings.rewarded.loadLatency = 0;
    settings.rewarded.length = VIDEO_SECONDS;
    auto simulated = std::make_shared<platform::ads::SimulatedAdNetwork>(
        engine, settings, std::make_unique<platform::ads::AutomaticAdPresenter>());
    network = simulated.get();
    platform::ads::AdsSdk::Install(simulated);
    platform::analytics::EventAnalyticsSdk::Install(std::make_shared<platform::analytics::RecordingEventAnalytics>());
    framework::models::AdsData ads;
    ads.Reward = framework::models::AdData{
        .IsAvailable = true, .Ads = {{.Name = OfflineMenu::REWARD_PLACEMENT, .IdAndroid = "test/rewarded/coins_main"}}};
    framework::services::ads::ServiceAds::Instance().Init(ads, false);
    OfflineRecord::AddStage({.coins = 100, .seconds = 10});
  }

  // Away for `seconds` before the game scene is entered; the menu that opens over it, if any.
  OfflineMenu* EnterAfter(double seconds) {
    OfflineEarnings::SimulateAbsence(seconds);
    scene.CreateObject("OfflineEarnings").AddComponent<OfflineEarnings>();
    EnterGame();
    Run(30);
    return MenusController::Instance()->IsShow<OfflineMenu>() ? engine.FindObjectOfType<OfflineMenu>() : nullptr;
  }
  static std::string TextAt(const engine::GameObject& menu, const char* path) {
    return menu.Find(path)->GetComponent<engine::ui::Text>()->GetText();
  }
  static std::string Coins(double value) {
    return "+" + TextWithFormat::DoubleToStr(value, TextWithFormat::DEFAULT_MAX_COUNT_NUMBERS);
  }
  static double Balance() { return UserDataController::Instance().Coins(); }

  platform::ads::SimulatedAdNetwork* network = nullptr;
};

TEST_F(OfflineMenuTest, ShowsTheTimeAwayAndTheCoinsAndTheLimitOnlyWhenTheTimeWasCut) {
  OfflineMenu* menu = EnterAfter(600);
  ASSERT_NE(menu, nullptr);
  const engine::GameObject& root = menu->Owner();
  EXPECT_FALSE(MenusController::Instance()->IsShow<MainMenu>());
  EXPECT_EQ(TextAt(root, OFFLINE_DURATION_TEXT), "10m");
  EXPECT_EQ(TextAt(root, OFFLINE_COINS_TEXT), Coins(600 * RATE));
  EXPECT_EQ(TextAt(root, OFFLINE_X3_COINS_TEXT), Coins(600 * RATE * OfflineMenu::KOEF));
  EXPECT_FALSE(root.Find(OFFLINE_LIMIT_TEXT)->ActiveSelf());

  // Back from the background after two hours with the menu still open: the credit grows, cut at
  // the limit, and the menu says so.
  engine.SetApplicationPaused(true);
  engine.GetTime().SetCalendarStart(engine.GetTime().CalendarStart() + 7200);
  engine.SetApplicationPaused(false);
  Run(1);
  EXPECT_EQ(TextAt(root, OFFLINE_DURATION_TEXT), "2h 10m");
  EXPECT_EQ(TextAt(root, OFFLINE_COINS_TEXT), Coins((600 + CAP_MINUTES * 60) * RATE));
  EXPECT_TRUE(root.Find(OFFLINE_LIMIT_TEXT)->ActiveSelf());
  EXPECT_EQ(TextAt(root, OFFLINE_LIMIT_TEXT), "Earnings stop after 40m");
}

TEST_F(OfflineMenuTest, WaitsForThePlayingScreenInsteadOfCoveringTheWinMenu) {
  OfflineEarnings::SimulateAbsence(600);
  scene.CreateObject("OfflineEarnings").AddComponent<OfflineEarnings>();
  MenusController& manager = EnterGame();
  manager.Show<WinMenu>();
  Run(30);
  EXPECT_TRUE(manager.IsShow<WinMenu>());
  EXPECT_FALSE(manager.IsShow<OfflineMenu>());
  manager.Show<MainMenu>();
  Run(2);
  EXPECT_TRUE(manager.IsShow<OfflineMenu>());
}

struct CollectCase {
  const char* name;
  const char* button;
  ShowOutcome video;  // for the video button
  double paidTimes;   // 0: nothing paid, the menu stays open
};
void PrintTo(const CollectCase& c, std::ostream* os) { *os << c.name; }

class OfflineCollectTest : public OfflineMenuTest, public ::testing::WithParamInterface<CollectCase> {};

TEST_P(OfflineCollectTest, TheCreditIsPaidOnceByTheWayTaken) {
  const CollectCase& c = GetParam();
  OfflineMenu* menu = EnterAfter(600);
  ASSERT_NE(menu, nullptr);
  const double before = Balance();
  const double credit = 600 * RATE;

  network->ScriptNextShow(AdKind::REWARDED, c.video);
  Tap(menu->Owner(), c.button);
  Run(static_cast<int>((VIDEO_SECONDS + 0.5f) / FRAME));
  // The dates are some 1.8e9 seconds: the absence is exact to a microsecond, not to the bit.
  EXPECT_NEAR(Balance(), before + credit * c.paidTimes, 1e-3);
  EXPECT_EQ(menu->IsShow(), c.paidTimes == 0);
  EXPECT_EQ(MenusController::Instance()->IsShow<MainMenu>(), c.paidTimes > 0);

  // Collecting again pays nothing once paid; a menu left open still pays its plain credit.
  menu->OnClickCollect();
  menu->OnClickCollect();
  Run(5);
  EXPECT_NEAR(Balance(), before + credit * (c.paidTimes > 0 ? c.paidTimes : 1), 1e-3);
  EXPECT_FALSE(OfflineEarnings::Instance()->HasPending());
  EXPECT_FALSE(MenusController::Instance()->IsShow<OfflineMenu>());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, OfflineCollectTest,
    ::testing::Values(CollectCase{"Collect", OFFLINE_COLLECT_BUTTON, ShowOutcome::COMPLETED, 1},
                      CollectCase{"VideoWatched", OFFLINE_COLLECT_X3_BUTTON, ShowOutcome::COMPLETED, OfflineMenu::KOEF},
                      CollectCase{"VideoClosedEarly", OFFLINE_COLLECT_X3_BUTTON, ShowOutcome::CLOSED_EARLY, 0},
                      CollectCase{"VideoFailed", OFFLINE_COLLECT_X3_BUTTON, ShowOutcome::FAILED, 0}),
    [](const ::testing::TestParamInfo<CollectCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace org::vandrel::corvath::testing
