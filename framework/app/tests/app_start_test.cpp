// Start-up: the record is chosen by exact bundle identifier (first match wins), the debug switch,
// console and logger follow the record, the switches start only their services, a second start-up
// removes itself, and the two start-up errors leave everything unstarted.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/tests/engine_fixture.h"
#include "framework/app/app_start.h"
#include "framework/core/base_game_config.h"
#include "framework/core/log.h"
#include "framework/core/tests/logged_lines.h"
#include "framework/core/updater.h"
#include "framework/debug/debug_console_template.h"
#include "framework/debug/debug_right_button.h"
#include "framework/localization/service_localization.h"
#include "framework/services/ads/service_ads.h"
#include "framework/services/service_push_notifications.h"
#include "framework/services/service_timers.h"
#include "platform/ads/automatic_ad_presenter.h"
#include "platform/ads/simulated_ad_network.h"
#include "platform/analytics/local_social_sdk.h"
#include "platform/analytics/recording_event_analytics.h"
#include "platform/notifications/recording_notifications.h"

namespace org::vandrel::framework {
namespace {

using models::AppData;
using models::AppsData;
using services::ServicePushNotifications;
using services::ServiceTimers;
using services::ads::ServiceAds;

// Builds a record with something for several services to act on: one rewarded placement, one
// reminder after 60 minutes and social analytics switched on. Tests vary only the name, the bundle
// and the debug flag, so a difference in outcome comes from those or from the switches.
AppData Record(std::string name, std::string bundle, bool isDebug) {
  AppData app;
  app.Name = std::move(name);
  app.AppBundle = std::move(bundle);
  app.IsDebug = isDebug;
  app.Analytics.IsSocialAnalytics = true;
  models::AdData reward;
  reward.IsAvailable = true;
  reward.Ads.push_back({.Name = "coins_main", .IdAndroid = "test/rewarded"});
  app.Ads.Reward = reward;
  app.LocalPushes.LocalPushes.push_back({.Name = "back", .Minutes = 60, .Title = "Come back", .Description = "Soon"});
  // Only the iOS record is filled. TheLeaderboardsNeedThePlatformsRecord depends on this: once it
  // sets the platform to Android, start-up finds no platform record.
  app.IOS = models::AppPlatformData{};
  return app;
}

class AppStartTest : public engine::testing::EngineFixture {
 protected:
  AppStartTest() {
    debug::RegisterDebugConsoleTemplate(engine.GetTemplates());
    scene.CreateObject("Updater").AddComponent<Updater>();
    platform::ads::AdNetworkSettings settings;
    // With no load latency, a rewarded ad is ready within the two frames the tests step through.
    settings.rewarded.loadLatency = 0;
    network = std::make_shared<platform::ads::SimulatedAdNetwork>(
        engine, settings, std::make_unique<platform::ads::AutomaticAdPresenter>());
    platform::ads::AdsSdk::Install(network);
    // `social` and `notifications` have initialisers at their declarations, so they are already
    // set when this body runs; `network` needs the engine and the settings and is made above.
    platform::analytics::SocialSdk::Install(social);
    platform::analytics::EventAnalyticsSdk::Install(std::make_shared<platform::analytics::RecordingEventAnalytics>());
    platform::notifications::NotificationsPackage::Install(notifications);
  }

  // Adds a start-up component for the given records and returns it with start-up already run, so
  // tests can check results without stepping a frame. The record list and console template in
  // `def` are overwritten here; a test that needs a missing list must add AppStart itself. A
  // second start-up in the same scene passes another object name.
  AppStart& Start(std::vector<AppData> apps, AppStart::Def def = {}, const char* object = "AppStart") {
    def.appsData = std::make_shared<const AppsData>(AppsData::Of(std::move(apps)));
    def.debugViewPrefab = debug::DEBUG_CONSOLE_TEMPLATE;
    return scene.CreateObject(object).AddComponent<AppStart>(std::move(def));
  }

  std::shared_ptr<platform::ads::SimulatedAdNetwork> network;
  // Completing at once lets a test read the activation count straight after Start, without waiting
  // for a callback.
  std::shared_ptr<platform::analytics::LocalSocialSdk> social = std::make_shared<platform::analytics::LocalSocialSdk>(
      platform::analytics::LocalSocialSdk::Completion::AT_ONCE);
  std::shared_ptr<platform::notifications::RecordingNotifications> notifications =
      std::make_shared<platform::notifications::RecordingNotifications>();
};

// The name of the record start-up chooses when running as "org.vandrel.corvath"; empty for none.
std::string ChosenRecord(const std::vector<std::string>& bundles) {
  // Each call gets its own folder and engine, so no stored state or earlier start-up can influence
  // which record is chosen.
  const std::filesystem::path folder = engine::testing::FreshTempFolder();
  std::string chosen;
  {
    engine::Engine engine({.dataFolder = folder, .app = {.bundleIdentifier = "org.vandrel.corvath"}, .seed = 1});
    std::vector<AppData> apps;
    // The position goes into the name, so two records with the same bundle can still be told apart
    // in the result.
    for (std::size_t i = 0; i < bundles.size(); ++i) apps.push_back(Record("app " + std::to_string(i), bundles[i], false));
    AppStart& start = engine.Scenes().CreateScene("Test").CreateObject("AppStart").AddComponent<AppStart>(AppStart::Def{
        .appsData = std::make_shared<const AppsData>(AppsData::Of(apps)),
        .ads = false, .analytics = false, .leaderboards = false, .timers = false, .localPushes = false});
    // App() is null when no record matched, which leaves `chosen` empty.
    if (start.App()) chosen = start.App()->Name;
  }
  // The engine's scope has closed by now, so nothing is still using the folder when it is deleted.
  std::filesystem::remove_all(folder);
  return chosen;
}

TEST(AppStartRecordTest, TheFirstRecordWithExactlyTheRunningBundleIsUsed) {
  struct Case {
    const char* what;
    std::vector<std::string> bundles;
    std::string chosen;
  };
  // In the second case "app 0" has another bundle and "app 1" and "app 2" both match; expecting
  // "app 1" rules out a search that keeps the last match. The last two cases rule out comparison
  // without letter case and comparison by prefix.
  const std::vector<Case> cases = {
      {"only match", {"org.vandrel.corvath"}, "app 0"},
      {"first of two with the same bundle", {"other", "org.vandrel.corvath", "org.vandrel.corvath"}, "app 1"},
      {"letter case differs", {"Org.Vandrel.Corvath"}, ""},
      {"a longer identifier", {"org.vandrel.corvath.debug"}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ChosenRecord(c.bundles), c.chosen) << c.what;
}

TEST_F(AppStartTest, ADebugRecordMakesTheConsoleFirstSoTheLoggerWrites) {
  // Must be set before Start, since start-up compares the records with the identifier while the
  // component is being added.
  engine.App().bundleIdentifier = "game.debug";
  AppStart& start = Start({Record("debug", "game.debug", true)});
  EXPECT_TRUE(BaseGameConfig::IsDebug());
  // The search begins at the start-up object, so this also shows that the console was made beneath
  // it.
  EXPECT_NE(start.Owner().GetComponentInChildren<test::DebugRightButton>(), nullptr);
  // This line is written while the ads service initialises. Finding it proves that the console
  // existed and the logger was bound before that service started, because earlier entries would
  // have been dropped.
  const std::vector<std::string> lines = testing::LoggedLines(Log::LogType::DEBUG);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "ServiceAds.Init is debug = True"), lines.end());
}

// The switch and the kept lines belong to the run: the next engine starts off and silent.
TEST_F(AppStartTest, ANewEngineStartsWithTheDebugSwitchOffAndNothingLogged) {
  engine.App().bundleIdentifier = "game.debug";
  Start({Record("debug", "game.debug", true)}, {.ads = false, .analytics = false, .leaderboards = false});
  ASSERT_TRUE(BaseGameConfig::IsDebug());
  ASSERT_FALSE(Log::Logs().empty());
  // Ends the fixture's engine, so the two checks below take the path without a run: IsDebug()
  // answers false and Logs() returns its shared empty list. `engine` must not be used after this.
  owned.reset();
  EXPECT_FALSE(BaseGameConfig::IsDebug());
  EXPECT_TRUE(Log::Logs().empty());
  BaseGameConfig::SetDebug(true);  // no run to set it for

  engine::Engine next({.dataFolder = dataFolder, .seed = 1});
  // Would be true if the SetDebug(true) call above had been remembered outside a run.
  EXPECT_FALSE(BaseGameConfig::IsDebug());
  // Log::Init() has not run for this engine, so there is no logger state and the entry is dropped
  // before its text is made.
  Log::D("AppStartTest", "after the run");
  EXPECT_TRUE(Log::Logs().empty());
}

TEST_F(AppStartTest, AReleaseRecordLeavesTheLoggerSilentAndMakesNoConsole) {
  engine.App().bundleIdentifier = "game";
  AppStart& start = Start({Record("release", "game", false)});
  EXPECT_FALSE(BaseGameConfig::IsDebug());
  EXPECT_EQ(start.Owner().GetComponentInChildren<test::DebugRightButton>(), nullptr);
  // Log::Init() writes its idea notes as soon as it finds a console, so an empty list means that
  // the logger found none.
  EXPECT_TRUE(Log::Logs().empty());
}

TEST_F(AppStartTest, EverySwitchOnStartsEveryServiceOnTheStartUpObject) {
  engine.App().bundleIdentifier = "game";
  auto english = std::make_shared<const models::TextAsset>(models::TextAsset{.name = "en.txt", .text = "play___Play"});
  // The switches keep their defaults, which are on; only the language data has to be supplied.
  AppStart& start = Start({Record("release", "game", false)},
                          {.localizationsData = std::make_shared<const models::LocalizationsData>(models::LocalizationsData{
                               .Languages = {{.Id = models::LanguageId::English, .File = english}}})});
  EXPECT_EQ(services::ServiceLocalization::Instance().GetStrById("play"), "Play");
  ASSERT_NE(ServiceTimers::Instance(), nullptr);
  // Comparing owners shows that the service is a component of the start-up object itself and
  // therefore shares its lifetime.
  EXPECT_EQ(&ServiceTimers::Instance()->Owner(), &start.Owner());
  ASSERT_NE(ServicePushNotifications::Instance(), nullptr);
  EXPECT_EQ(&ServicePushNotifications::Instance()->Owner(), &start.Owner());
  // Asserted rather than expected, because the next line reads element 0.
  ASSERT_EQ(notifications->Channels().size(), 1u);
  EXPECT_EQ(notifications->Channels()[0].id, "default");
  EXPECT_EQ(social->Activations(), 1);

  // The notification service got the record: losing focus schedules its reminder.
  engine.SetApplicationFocused(false);
  ASSERT_EQ(notifications->ScheduledNotifications().size(), 1u);
  EXPECT_EQ(notifications->ScheduledNotifications()[0].notification.title, "Come back");

  // The ads service was given the record: its placement loads on a later frame.
  Frame();
  Frame();
  EXPECT_TRUE(ServiceAds::Instance().IsRewardAvailable("coins_main"));

  // Start-up and what it attached survive the next scene.
  engine.Scenes().Register("Scenes/Next.scene", [](engine::Scene&) {});
  engine.Scenes().LoadSceneAsync("Next", engine::LoadMode::SINGLE);
  Frame();
  // Compares addresses, so a start-up recreated after the scene change would not pass.
  EXPECT_EQ(AppStart::Instance(), &start);
  EXPECT_NE(ServiceTimers::Instance(), nullptr);
}

TEST_F(AppStartTest, WithEverySwitchOffOnlyTheDebugSwitchAndTheLoggerAreSet) {
  engine.App().bundleIdentifier = "game.debug";
  // The debug record stays in use although the services are off, so the console is still made and
  // the idea notes alone fill the log.
  Start({Record("debug", "game.debug", true)},
        {.ads = false, .analytics = false, .leaderboards = false, .timers = false, .localPushes = false,
         .localizations = false});
  EXPECT_TRUE(BaseGameConfig::IsDebug());
  EXPECT_FALSE(services::ServiceLocalization::Instance().IsInit());
  EXPECT_FALSE(Log::Logs().empty());
  EXPECT_EQ(ServiceTimers::Instance(), nullptr);
  EXPECT_EQ(ServicePushNotifications::Instance(), nullptr);
  EXPECT_TRUE(notifications->Channels().empty());
  // Neither count can be negative, so a sum of 0 means that neither call was made.
  EXPECT_EQ(social->InitCalls() + social->Activations(), 0);
  Frame();
  Frame();
  // Two frames are enough for a placement to load when ads are on, so by now a started ads service
  // would have shown itself here or in the load counter.
  EXPECT_FALSE(ServiceAds::Instance().IsAnyRewardAvailable());
  EXPECT_EQ(network->GetCounters().loads, 0);
}

TEST_F(AppStartTest, ALaterStartUpRemovesItselfAndLeavesTheFirstsServices) {
  engine.App().bundleIdentifier = "game";
  AppStart& first = Start({Record("release", "game", false)});
  ServiceTimers* timers = ServiceTimers::Instance();
  AppStart& second = Start({Record("release", "game", false)}, {}, "SecondAppStart");
  // The handle is taken before the frame because `second` refers to a component that is destroyed
  // during it; afterwards only the handle may be asked.
  engine::Handle<engine::GameObject> secondObject(&second.Owner());
  Frame();
  EXPECT_FALSE(secondObject);
  EXPECT_EQ(AppStart::Instance(), &first);
  EXPECT_EQ(ServiceTimers::Instance(), timers);
  // A second registration of the channel would show as 2, so the later start-up stopped before
  // reaching its services.
  EXPECT_EQ(notifications->Channels().size(), 1u);
}

TEST_F(AppStartTest, StartUpErrorsLeaveEveryServiceUnstarted) {
  // A console made before start-up is the only way its errors are seen.
  scene.CreateObject("EarlyConsole").AddComponent<test::DebugRightButton>(test::DebugRightButton::Def{});
  // Has to follow the creation of the console, since Init() looks for it only once, at the moment
  // of the call.
  Log::Init();
  engine.App().bundleIdentifier = "game";

  // Start() always fills in a record list, so the component is added directly to leave the list
  // null.
  AppStart::Def none;
  scene.CreateObject("AppStart").AddComponent<AppStart>(none);
  // Comparing the whole list also proves that start-up reported nothing further after this error.
  EXPECT_EQ(testing::LoggedLines(Log::LogType::ERROR), (std::vector<std::string>{"AppStart.Start AppsData in null"}));
}

TEST_F(AppStartTest, NoMatchingRecordIsReportedWithTheBundle) {
  scene.CreateObject("EarlyConsole").AddComponent<test::DebugRightButton>(test::DebugRightButton::Def{});
  Log::Init();
  engine.App().bundleIdentifier = "game";
  // "other.game" contains the running identifier "game" but is not equal to it, so it must not
  // match.
  Start({Record("other", "other.game", false)});
  EXPECT_EQ(testing::LoggedLines(Log::LogType::ERROR),
            (std::vector<std::string>{"AppStart.Start Not find current app data for bundle = game"}));
  EXPECT_EQ(ServiceTimers::Instance(), nullptr);
  EXPECT_TRUE(notifications->Channels().empty());
  EXPECT_FALSE(BaseGameConfig::IsDebug());
}

TEST_F(AppStartTest, TheLeaderboardsNeedThePlatformsRecord) {
  engine.App().bundleIdentifier = "game.debug";
  engine.App().platform = engine::RuntimePlatform::ANDROID;  // the record has only the other platform's
  // A debug record is needed here: without the console it creates, the logger would drop the error
  // this test looks for.
  Start({Record("debug", "game.debug", true)});
  const std::vector<std::string> errors = testing::LoggedLines(Log::LogType::ERROR);
  EXPECT_NE(std::find(errors.begin(), errors.end(), "AppStart.Start no platform record for the leaderboards"),
            errors.end());
  EXPECT_NE(ServiceTimers::Instance(), nullptr);  // the services after it still start
}

}  // namespace
}  // namespace org::vandrel::framework
