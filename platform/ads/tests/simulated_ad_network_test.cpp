// The simulated network: loads and their failures, full-screen shows with the paused game time,
// destroyed ads, repeatable rolls and lifetimes around the engine.

#include <gtest/gtest.h>

#include "platform/ads/tests/network_fixture.h"

namespace platform::ads {
namespace {

using testing::Journal;
using testing::NetworkFixture;

class SimulatedAdNetworkTest : public NetworkFixture {
 protected:
  // A rewarded ad that has loaded, its load's events already taken.
  std::shared_ptr<RewardedAd> LoadedRewarded(const std::string& tag = "video") {
    // The tag names both the ad unit and the journal entries, so the default gives "unit-video"
    // and events such as "video.opening".
    std::shared_ptr<RewardedAd> ad = network->CreateRewardedAd("unit-" + tag);
    Watch(*ad, tag);
    ad->LoadAd({});
    Run(1);
    // EXPECT, not ASSERT: a fatal gtest assertion returns without a value and does not compile in
    // a function that returns the ad.
    EXPECT_TRUE(ad->IsLoaded());
    Take();
    return ad;
  }
};

TEST_F(SimulatedAdNetworkTest, ALoadResolvesAfterItsLatencyOnALaterFrame) {
  std::shared_ptr<InterstitialAd> ad = network->CreateInterstitialAd("unit");
  Watch(*ad, "ad");
  ad->LoadAd({});
  EXPECT_TRUE(journal.empty()) << "nothing inside the call";
  // Stops one frame short of the outcome. The empty journal here and the event right after the
  // next frame together bound the latency from both sides.
  Run(0.75f);
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(ad->IsLoaded());
  Frame(FRAME);
  EXPECT_EQ(Take(), (Journal{"ad.loaded"}));
  EXPECT_TRUE(ad->IsLoaded());

  // Without latency the outcome still waits for the next frame.
  AdNetworkSettings instant = testing::QuietSettings();
  // With a latency of zero, an outcome raised inside LoadAd would show up in the journal before
  // the frame is run.
  instant.rewarded.loadLatency = 0;
  MakeNetwork(instant);
  std::shared_ptr<RewardedAd> video = network->CreateRewardedAd("unit");
  Watch(*video, "video");
  video->LoadAd({});
  EXPECT_TRUE(journal.empty());
  Frame(FRAME);
  EXPECT_EQ(Take(), (Journal{"video.loaded"}));
}

TEST_F(SimulatedAdNetworkTest, FailedLoadsCarryTheirMessage) {
  // One row per way a load can fail: the name labels a failing row, `scripted` is queued before
  // the request and `expected` is the single journal entry it must leave.
  struct Case {
    const char* name;
    std::string adUnitId;
    LoadOutcome scripted;
    std::string expected;
  };
  const Case cases[] = {
      {"no fill", "unit", LoadOutcome::NO_FILL, "ad.failedToLoad: No fill"},
      {"network error", "unit", LoadOutcome::ERROR,
       std::string("ad.failedToLoad: ") + SimulatedAdNetwork::NETWORK_ERROR_MESSAGE},
      {"empty unit, whatever the script", "", LoadOutcome::LOADED,
       std::string("ad.failedToLoad: ") + SimulatedAdNetwork::EMPTY_AD_UNIT_MESSAGE},
  };
  // Raised inside the expectation below, so the counter must read 1, 2 and 3 after the rows: one
  // failure per request, the empty unit included.
  int failures = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // In the last row the script says LOADED but the unit is empty. The load fails without using
    // the script, which therefore stays queued for the request after the loop.
    network->ScriptNextLoad(AdKind::INTERSTITIAL, c.scripted);
    std::shared_ptr<InterstitialAd> ad = network->CreateInterstitialAd(c.adUnitId);
    Watch(*ad, "ad");
    ad->LoadAd({});
    Run(1);
    EXPECT_EQ(Take(), (Journal{c.expected}));
    EXPECT_FALSE(ad->IsLoaded());
    EXPECT_EQ(network->GetCounters().loadFailures, ++failures);
  }
  // The refused empty unit counts as a load too, so three rows give 3.
  EXPECT_EQ(network->GetCounters().loads, 3);

  // The empty unit took no scripted outcome: the one left is for the next real request.
  std::shared_ptr<InterstitialAd> next = network->CreateInterstitialAd("unit");
  Watch(*next, "next");
  next->LoadAd({});
  Run(1);
  EXPECT_EQ(Take(), (Journal{"next.loaded"}));
}

TEST_F(SimulatedAdNetworkTest, AWatchedVideoPausesTheGameThenRewardsAndCloses) {
  std::shared_ptr<RewardedAd> ad = LoadedRewarded();
  // A scale other than the usual 1 tells putting the old value back apart from simply resetting it
  // to 1.
  engine.GetTime().SetTimeScale(0.5f);
  ad->Show();
  EXPECT_TRUE(journal.empty()) << "nothing inside the call";
  EXPECT_FALSE(ad->IsLoaded()) << "a shown ad is used up";
  // The screen counts as taken from the call itself, a frame before the opening event and the
  // pause.
  EXPECT_TRUE(network->FullScreenShowing());

  Frame(FRAME);
  EXPECT_EQ(Take(), (Journal{"video.opening"}));
  EXPECT_EQ(engine.GetTime().TimeScale(), 0);
  EXPECT_TRUE(presenter->FullScreenShown());
  // The game's time scale is 0 while this runs, so the playback has to be counted in unscaled time
  // or the ad would not end.
  Run(3.75f);
  EXPECT_TRUE(journal.empty()) << "still playing";

  Run(0.5f);  // the presenter closes it at 4 s; the events follow on the next frame
  // The order matters: the reward has to arrive before the close, so a handler of the close can
  // already know whether the video was earned.
  EXPECT_EQ(Take(), (Journal{"video.reward", "video.closed"}));
  EXPECT_EQ(engine.GetTime().TimeScale(), 0.5f) << "the time scale from before the ad";
  EXPECT_FALSE(network->FullScreenShowing());
  EXPECT_EQ(network->GetCounters().videosShown, 1);
  EXPECT_EQ(network->GetCounters().videosRewarded, 1);
}

TEST_F(SimulatedAdNetworkTest, AVideoClosedEarlyClosesAtHalfWithoutAReward) {
  std::shared_ptr<RewardedAd> ad = LoadedRewarded();
  // Scripted after the load, and used up by the next rewarded show.
  network->ScriptNextShow(AdKind::REWARDED, ShowOutcome::CLOSED_EARLY);
  ad->Show();
  Frame(FRAME);
  EXPECT_EQ(Take(), (Journal{"video.opening"}));
  // Half of the 4 s playback is 2 s, so 2.5 s is past an early close while a video watched to its
  // end would still be playing.
  Run(2.5f);
  EXPECT_EQ(Take(), (Journal{"video.closed"}));
  EXPECT_EQ(engine.GetTime().TimeScale(), 1);
  // A video cut short still counts as shown; what it lacks is the reward event and the rewarded
  // count.
  EXPECT_EQ(network->GetCounters().videosShown, 1);
  EXPECT_EQ(network->GetCounters().videosRewarded, 0);
}

TEST_F(SimulatedAdNetworkTest, AnInterstitialPausesTheGameUntilItCloses) {
  network->ScriptNextLoad(AdKind::INTERSTITIAL, LoadOutcome::LOADED);
  std::shared_ptr<InterstitialAd> ad = network->CreateInterstitialAd("unit");
  Watch(*ad, "ad");
  // An unloaded rewarded ad reports a failed show, an interstitial stays silent. Any event from
  // this call would turn up beside "ad.loaded" in the first Take().
  ad->Show();  // not loaded yet: nothing at all
  ad->LoadAd({});
  Run(1);
  EXPECT_EQ(Take(), (Journal{"ad.loaded"}));

  ad->Show();
  Frame(FRAME);
  EXPECT_EQ(Take(), (Journal{"ad.opening"}));
  EXPECT_EQ(engine.GetTime().TimeScale(), 0);
  Run(4.25f);
  EXPECT_EQ(Take(), (Journal{"ad.closed"}));
  EXPECT_EQ(engine.GetTime().TimeScale(), 1);
  EXPECT_EQ(network->GetCounters().interstitialsShown, 1);
  // Interstitials and videos have separate counters, so showing one kind must leave the other at
  // 0.
  EXPECT_EQ(network->GetCounters().videosShown, 0);
}

TEST_F(SimulatedAdNetworkTest, ShowsThatCannotPlayFailOnALaterFrame) {
  std::shared_ptr<RewardedAd> first = LoadedRewarded("first");
  std::shared_ptr<RewardedAd> second = LoadedRewarded("second");
  std::shared_ptr<RewardedAd> unloaded = network->CreateRewardedAd("unit");
  Watch(*unloaded, "unloaded");

  unloaded->Show();
  EXPECT_TRUE(journal.empty());
  Frame(FRAME);
  EXPECT_EQ(Take(), (Journal{std::string("unloaded.failedToShow: ") + SimulatedAdNetwork::NOT_LOADED_MESSAGE}));

  first->Show();
  // The first ad holds the screen as soon as its Show() returns, so the second is refused even
  // though no frame has run and nothing has opened yet.
  second->Show();  // the first has the screen
  Frame(FRAME);
  EXPECT_EQ(Take(), (Journal{"first.opening",
                             std::string("second.failedToShow: ") + SimulatedAdNetwork::ALREADY_SHOWING_MESSAGE}));
  EXPECT_TRUE(second->IsLoaded()) << "a refused show keeps the ad";
  Run(4.25f);
  // Drops the first ad's reward and close, so the next comparison holds the second ad's events
  // alone.
  Take();

  // Queued after the first ad's show, so the script falls to the second. Unlike the refusal above,
  // this show gets as far as playback and so uses up the load.
  network->ScriptNextShow(AdKind::REWARDED, ShowOutcome::FAILED);
  second->Show();
  Frame(FRAME);
  EXPECT_EQ(Take(), (Journal{std::string("second.failedToShow: ") + SimulatedAdNetwork::SHOW_FAILED_MESSAGE}));
  EXPECT_FALSE(second->IsLoaded()) << "a failed playback spends the ad";
  EXPECT_FALSE(network->FullScreenShowing());
  EXPECT_EQ(engine.GetTime().TimeScale(), 1);
  // Four shows were asked for and one played: the unloaded, the refused and the failed one do not
  // count.
  EXPECT_EQ(network->GetCounters().videosShown, 1);
}

TEST_F(SimulatedAdNetworkTest, ADestroyedAdRaisesNothingMore) {
  std::shared_ptr<RewardedAd> loading = network->CreateRewardedAd("unit");
  Watch(*loading, "loading");
  loading->LoadAd({});
  // Destroyed with the load still pending. The run that follows is longer than the latency, so a
  // load that survived would have reported by then.
  loading->Destroy();
  Run(1.5f);
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(loading->IsLoaded());

  // Destroyed while on screen: the ad still plays out, and the game gets its time back.
  std::shared_ptr<RewardedAd> showing = LoadedRewarded();
  showing->Show();
  Frame(FRAME);
  EXPECT_EQ(Take(), (Journal{"video.opening"}));
  showing->Destroy();
  // Long enough for the whole playback. The reward and close that a live ad would raise at its end
  // stay out of the journal, yet the pause must be lifted.
  Run(4.5f);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(engine.GetTime().TimeScale(), 1);
  EXPECT_FALSE(network->FullScreenShowing());
}

TEST_F(SimulatedAdNetworkTest, AnAdLetGoOfWhileOnScreenStillEndsTheShow) {
  std::shared_ptr<RewardedAd> ad = LoadedRewarded();
  ad->Show();
  // Gives up the test's reference before the opening frame, so the show has to begin and end
  // without help from the caller. The checks cover the pause and the screen; whether events still
  // arrive is left open.
  ad.reset();
  Frame(FRAME);
  EXPECT_EQ(engine.GetTime().TimeScale(), 0);
  Run(4.5f);
  EXPECT_EQ(engine.GetTime().TimeScale(), 1);
  EXPECT_FALSE(network->FullScreenShowing());
}

TEST_F(SimulatedAdNetworkTest, ANewerLoadReplacesOneStillPending) {
  // Scripted outcomes are used in the order they are queued: no fill for the first request, loaded
  // for the second.
  network->ScriptNextLoad(AdKind::REWARDED, LoadOutcome::NO_FILL);
  network->ScriptNextLoad(AdKind::REWARDED, LoadOutcome::LOADED);
  std::shared_ptr<RewardedAd> ad = network->CreateRewardedAd("unit");
  Watch(*ad, "ad");
  ad->LoadAd({});
  Frame(FRAME);
  // One frame after the first request, which is still waiting. If it were not replaced, its no
  // fill would appear in the journal as a failed load next to "ad.loaded".
  ad->LoadAd({});
  Run(1.5f);
  EXPECT_EQ(Take(), (Journal{"ad.loaded"}));
}

// Outcomes of `count` loads of rewarded ads, one letter each: L loaded, N no fill, E error.
std::string RolledLoads(SimulatedAdNetwork& network, engine::Engine& engine, int count) {
  std::string outcomes;
  // Keeps the ads alive until their loads resolve. Declared after `outcomes`, so the list is
  // destroyed before the string its handlers write to.
  std::vector<std::shared_ptr<RewardedAd>> ads;
  for (int i = 0; i < count; ++i) {
    ads.push_back(network.CreateRewardedAd("unit"));
    ads.back()->OnAdLoaded().Subscribe([&outcomes] { outcomes += 'L'; });
    ads.back()->OnAdFailedToLoad().Subscribe([&outcomes](const std::string& message) {
      outcomes += message == SimulatedAdNetwork::NO_FILL_MESSAGE ? 'N' : 'E';
    });
    ads.back()->LoadAd({});
  }
  // One long step outlasts the latency of all the loads, so the string is complete when it is
  // returned.
  engine.Step(1.5f);
  return outcomes;
}

TEST_F(SimulatedAdNetworkTest, TheSameSeedRollsTheSameOutcomes) {
  AdNetworkSettings settings = testing::QuietSettings();
  settings.rewarded.fillRate = 0.6f;
  settings.rewarded.loadFailShare = 0.2f;
  settings.seed = 99;
  MakeNetwork(settings);
  const std::string first = RolledLoads(*network, engine, 40);
  // A new network from the same settings starts the rolls again from the seed; a second batch on
  // the old network would continue its sequence instead.
  MakeNetwork(settings);
  EXPECT_EQ(RolledLoads(*network, engine, 40), first);
  // Guards the comparison above against being trivial: 40 loads must contain all three letters,
  // since two strings of nothing but L would match under any seed.
  for (char outcome : {'L', 'N', 'E'}) EXPECT_NE(first.find(outcome), std::string::npos) << outcome;

  settings.seed = 100;
  MakeNetwork(settings);
  EXPECT_NE(RolledLoads(*network, engine, 40), first);

  // With no fill and no share of errors the roll has one possible result, whatever the seed.
  settings.rewarded.fillRate = 0;
  settings.rewarded.loadFailShare = 0;
  MakeNetwork(settings);
  EXPECT_EQ(RolledLoads(*network, engine, 10), std::string(10, 'N'));
}

TEST_F(SimulatedAdNetworkTest, TheBannerGoesOnScreenOnceLoadedAndShown) {
  std::shared_ptr<BannerView> banner = network->CreateBannerView("unit", AdSize::SMART_BANNER, AdPosition::TOP);
  Watch(*banner, "banner");
  EXPECT_FLOAT_EQ(banner->GetHeightInPixels(), 64) << "a 1280 x 720 screen";
  banner->Show();  // before it has loaded: it goes up once it has
  banner->LoadAd({});
  // Neither the early Show() nor the request puts anything on screen; the banner waits for its
  // load.
  EXPECT_FALSE(presenter->BannerShown());
  Run(1);
  EXPECT_EQ(Take(), (Journal{"banner.loaded"}));
  EXPECT_TRUE(presenter->BannerShown());
  EXPECT_EQ(presenter->BannerPosition(), AdPosition::TOP);
  EXPECT_FLOAT_EQ(presenter->BannerHeight(), 64);

  // Position, hiding and showing act on a loaded banner within the call, which is why no frame is
  // run between these steps.
  banner->SetPosition(AdPosition::BOTTOM);
  EXPECT_EQ(presenter->BannerPosition(), AdPosition::BOTTOM);
  banner->Hide();
  EXPECT_FALSE(presenter->BannerShown());
  banner->SetPosition(AdPosition::TOP);
  EXPECT_FALSE(presenter->BannerShown()) << "moving a hidden banner does not show it";
  // The position set while hidden was kept, so the banner returns at the top and not at the
  // bottom, where it was last seen.
  banner->Show();
  EXPECT_EQ(presenter->BannerPosition(), AdPosition::TOP);
  banner->Destroy();
  EXPECT_FALSE(presenter->BannerShown());
  EXPECT_TRUE(journal.empty());
}

TEST_F(SimulatedAdNetworkTest, AdsOutlivingTheNetworkDoNothing) {
  std::shared_ptr<RewardedAd> ad = LoadedRewarded();
  std::shared_ptr<BannerView> banner = network->CreateBannerView("unit", AdSize::SMART_BANNER, AdPosition::TOP);
  // The test still holds both ads. The rewarded one is loaded, so its Show() would play if it did
  // not notice that the network is gone.
  network.reset();
  ad->Show();
  ad->LoadAd({});
  banner->LoadAd({});
  banner->Show();
  // Gives any callback left behind in the engine frames in which to fire.
  Run(2);
  EXPECT_TRUE(journal.empty());
  // The same banner type measures 64 while its network lives; without one there is no screen to
  // measure against.
  EXPECT_EQ(banner->GetHeightInPixels(), 0);
}

TEST(SimulatedAdNetworkLifetime, TheNetworkAndItsAdsMayOutliveTheEngine) {
  const auto folder = engine::testing::FreshTempFolder();
  // Held by pointer, without the fixture, so the test can destroy the engine first while the
  // network and the ad live on.
  auto engine = std::make_unique<engine::Engine>(engine::EngineSettings{.dataFolder = folder, .seed = 1});
  auto network = std::make_unique<SimulatedAdNetwork>(*engine, testing::QuietSettings(),
                                                      std::make_unique<AutomaticAdPresenter>());
  std::shared_ptr<RewardedAd> ad = network->CreateRewardedAd("unit");
  ad->LoadAd({});
  engine->Step(1.5f);
  // No frame follows, so the engine goes away with this show begun but not yet opened.
  ad->Show();
  // From here on nothing may reach the engine (the sanitizer run catches a stray access).
  engine.reset();
  ad->Show();
  ad->LoadAd({});
  ad->Destroy();
  EXPECT_EQ(network->CreateBannerView("unit", AdSize::SMART_BANNER, AdPosition::TOP)->GetHeightInPixels(), 0);
  network.reset();
  std::filesystem::remove_all(folder);
}

TEST(AdsSdkInstall, TheInstalledSdkServesOneEnginesRun) {
  const auto folder = engine::testing::FreshTempFolder();
  EXPECT_EQ(AdsSdk::Current(), nullptr) << "no engine, no SDK";
  {
    engine::Engine engine(engine::EngineSettings{.dataFolder = folder, .seed = 1});
    EXPECT_EQ(AdsSdk::Current(), nullptr);
    auto network = std::make_shared<SimulatedAdNetwork>(engine, testing::QuietSettings(),
                                                        std::make_unique<AutomaticAdPresenter>());
    AdsSdk::Install(network);
    EXPECT_EQ(AdsSdk::Current(), network.get());
    // Gives up the test's own reference, leaving the installed one to keep the network alive.
    network.reset();
    EXPECT_NE(AdsSdk::Current(), nullptr) << "the run keeps it";
    AdsSdk::Current()->CreateRewardedAd("unit")->LoadAd({});
    engine.Step(0.5f);
  }  // the network goes with the engine's shutdown, during which it must not touch freed parts
  // A second engine in the same process shows that the slot belongs to a run and is not a leftover
  // global.
  engine::Engine next(engine::EngineSettings{.dataFolder = folder, .seed = 1});
  EXPECT_EQ(AdsSdk::Current(), nullptr) << "a later engine starts without one";
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace platform::ads
