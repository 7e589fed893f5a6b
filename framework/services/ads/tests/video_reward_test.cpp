// Rewarded videos: availability per placement, the completion rule, reloading after a close, the
// failures that are not retried, and what a started video does to the interstitial gate and the
// analytics.

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <utility>

#include "framework/services/ads/tests/ads_fixture.h"

namespace org::vandrel::framework::services::ads::testing {
namespace {

using LogType = Log::LogType;
using platform::ads::AdKind;
using platform::ads::LoadOutcome;
using platform::ads::ShowOutcome;

// Follows rewarded videos from the request in Init through load, show and close to the next load.
// Changes in availability arrive in "announced" as pairs of placement and state, and the result
// for the caller arrives in "outcome". The service holds one pair of callbacks for the running
// video, so several tests look at who is called, how often and when. A show needs a loaded video:
// tests call Settle first when it should succeed and leave it out when it should be refused.
class VideoRewardTest : public AdsFixture {
 protected:
  // Each call subscribes once more and initialises the same service again. Tests that call it in a
  // loop therefore do not read "announced", whose entries would mix several rounds.
  void InitWithRewards(std::vector<models::AdIdData> placements, std::optional<models::InterstitialAdData> interstitial = std::nullopt,
                       bool isDebug = false) {
    models::AdsData data;
    data.Reward = Rewards(std::move(placements));
    data.Insterstitial = std::move(interstitial);
    Service().OnRefreshVideoReward().Subscribe([this](const std::string& name, bool isAvailable) {
      announced.emplace_back(name, isAvailable);
    });
    Service().Init(data, isDebug);
  }

  std::vector<std::pair<std::string, bool>> announced;
  Outcome outcome;
};

TEST_F(VideoRewardTest, RequestsEveryPlacementAndAnnouncesLoads) {
  InitWithRewards({Placement("A"), Placement("B")});
  EXPECT_TRUE(Logged(LogType::DEBUG, "ServiceAds.RequestRewarded for name = A"));
  EXPECT_TRUE(Logged(LogType::DEBUG, "ServiceAds.RequestRewarded for name = B"));
  // The requests are made within Init but finish only in later frames.
  EXPECT_FALSE(Service().IsAnyRewardAvailable()) << "nothing has loaded yet";

  Settle();

  EXPECT_TRUE(Service().IsRewardAvailable("A"));
  EXPECT_TRUE(Service().IsRewardAvailable("B"));
  EXPECT_TRUE(Service().IsAnyRewardAvailable());
  EXPECT_TRUE(Logged(LogType::SUCCESS, "VideoRewardAdHelper.RewardOnAdLoaded id = 'A'"));
  EXPECT_EQ(announced.size(), 2u);
  // A name that was never configured is answered with false and is not treated as an error by the
  // caller.
  EXPECT_FALSE(Service().IsRewardAvailable("nope"));
}

// The close calls the success callback only after the reward was earned, else the failure one;
// either exactly once.
TEST_F(VideoRewardTest, CompletionRule) {
  struct Case {
    ShowOutcome show;
    int completed, failed;
  };
  for (const Case& c : {Case{ShowOutcome::COMPLETED, 1, 0}, Case{ShowOutcome::CLOSED_EARLY, 0, 1}}) {
    SCOPED_TRACE(c.show == ShowOutcome::COMPLETED ? "completed" : "closed early");
    Log::ClearLogs();
    // The outcome is shared by both rounds, so the counts of the first would otherwise add to
    // those of the second.
    outcome = {};
    InitWithRewards({Placement("A")});
    Settle();
    // Applies to the next show only, so each round scripts its own before showing.
    network->ScriptNextShow(AdKind::REWARDED, c.show);

    Service().ShowVideoRewarded("A", "", outcome.OnComplete(), outcome.OnFail());
    EXPECT_TRUE(Logged(LogType::SUCCESS, "VideoRewardAdHelper.Show show 'A'"));
    EXPECT_EQ(outcome.completed + outcome.failed, 0) << "pending until the close";
    WatchToTheEnd();
    // Runs on after the close so that a callback made a second time would raise the count above 1.
    Frames(20);

    EXPECT_EQ(outcome.completed, c.completed);
    EXPECT_EQ(outcome.failed, c.failed);
    EXPECT_EQ(Logged(LogType::SUCCESS, "VideoRewardAdHelper.RewardOnUserEarnedReward id = 'A'"), c.completed == 1);
    EXPECT_TRUE(Logged(LogType::SUCCESS, "VideoRewardAdHelper.RewardOnAdClosed id = 'A'"));
  }
}

TEST_F(VideoRewardTest, ClosedPlacementIsUnavailableUntilItsNextVideoLoads) {
  InitWithRewards({Placement("A")});
  Settle();
  // Drops the announcement of the first load, leaving only what the show causes.
  announced.clear();
  Service().ShowVideoRewarded("A", "", outcome.OnComplete(), outcome.OnFail());

  // Stops in the frame of the close, because the reload would make the placement available again a
  // few frames later.
  for (int i = 0; i < 40 && outcome.completed == 0; ++i) Frame(FRAME);
  ASSERT_EQ(outcome.completed, 1);
  EXPECT_FALSE(Service().IsRewardAvailable("A")) << "in the frame of the close";
  EXPECT_TRUE(Logged(LogType::DEBUG, "VideoRewardAdHelper.Request LoadAd with name = 'A'"));

  Settle();
  EXPECT_TRUE(Service().IsRewardAvailable("A"));
  // The placement is announced as unavailable twice, at the opening and at the close, so listeners
  // must cope with a repeated state.
  const std::vector<std::pair<std::string, bool>> expected = {{"A", false}, {"A", false}, {"A", true}};
  EXPECT_EQ(announced, expected) << "opening, closed, reloaded";
}

TEST_F(VideoRewardTest, SecondShowReplacesThePendingCallbacks) {
  InitWithRewards({Placement("A"), Placement("B")});
  Settle();
  // One outcome for each caller, so that a callback delivered to the wrong one is noticed.
  Outcome first, second;
  // B must be loaded, since a refused show would call its own failure callback at once and spoil
  // the count.
  ASSERT_TRUE(Service().IsRewardAvailable("B"));
  Service().ShowVideoRewarded("A", "", first.OnComplete(), first.OnFail());
  Service().ShowVideoRewarded("B", "", second.OnComplete(), second.OnFail());
  WatchToTheEnd();
  // Watches a second time because two videos were started. The second caller still hears back only
  // once, although both are given time to close.
  WatchToTheEnd();

  EXPECT_EQ(first.completed + first.failed, 0) << "the first caller is never called back";
  EXPECT_EQ(second.completed + second.failed, 1);
}

// A success callback that starts the next video keeps that video's callbacks pending.
TEST_F(VideoRewardTest, CallbackMayStartTheNextVideo) {
  InitWithRewards({Placement("A"), Placement("B")});
  Settle();
  Outcome next;
  // Bind takes an object and a member function, hence this small struct. It and "next" must live
  // until the last frame of the test, because Start runs during the first WatchToTheEnd.
  struct Chain {
    ServiceAds* service;
    Outcome* next;
    void Start() { service->ShowVideoRewarded("B", "", next->OnComplete(), next->OnFail()); }
  } chain{&Service(), &next};
  Service().ShowVideoRewarded("A", "", engine::Action::Bind(&chain, &Chain::Start), outcome.OnFail());
  WatchToTheEnd();
  WatchToTheEnd();

  EXPECT_EQ(outcome.failed, 0);
  // If the close cleared the pending callbacks after calling Start, it would wipe those just
  // stored for B, and this count would be 0.
  EXPECT_EQ(next.completed, 1);
  EXPECT_EQ(next.failed, 0);
}

TEST_F(VideoRewardTest, RefusedShowsCallTheFailureAtOnce) {
  struct Case {
    const char* name;
    const char* error;
  };
  // Three ways to be refused: "nope" was never configured, "NoId" was configured with an empty
  // identifier and so never entered the map, and "A" is known but has not loaded.
  const Case cases[] = {
      {"nope", "VideoRewardAdHelper.Show Fail show ad = 'nope' -> id not in rewardedAdsMap"},
      {"NoId", "VideoRewardAdHelper.Show Fail show ad = 'NoId' -> id not in rewardedAdsMap"},
      {"A", "VideoRewardAdHelper.Show not loaded 'A'"},
  };
  // No Settle follows, which keeps A in the state that the last case needs.
  InitWithRewards({Placement("A"), Placement("NoId", "")});
  EXPECT_TRUE(Logged(LogType::ERROR, "ServiceAds.RequestRewarded VideoRewardId is null or empty"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    outcome = {};
    Service().ShowVideoRewarded(c.name, "place", outcome.OnComplete(), outcome.OnFail());
    EXPECT_EQ(outcome.failed, 1);
    EXPECT_EQ(outcome.completed, 0);
    EXPECT_TRUE(Logged(LogType::ERROR, c.error));
  }
  EXPECT_TRUE(analytics->Events().empty());
}

TEST_F(VideoRewardTest, FailedLoadStaysUnavailableAndShowAnySkipsIt) {
  network->ScriptNextLoad(AdKind::REWARDED, LoadOutcome::NO_FILL);  // A is requested first
  InitWithRewards({Placement("A"), Placement("B")});
  Frames(20);

  EXPECT_FALSE(Service().IsRewardAvailable("A"));
  // One request for A and one for B. A retry of A within the 20 frames would make it 3.
  EXPECT_EQ(network->GetCounters().loads, 2) << "not retried";
  const std::vector<std::string> errors = Lines(LogType::ERROR);
  EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](const std::string& line) {
    return line.starts_with("VideoRewardAdHelper.RewardOnAdFailedToLoad name = 'A' with message: ");
  }));

  // A comes first in the list but has no video, so the choice falls on B.
  Service().ShowAnyVideoRewarded("bonus", outcome.OnComplete(), outcome.OnFail());
  EXPECT_TRUE(Logged(LogType::SUCCESS, "VideoRewardAdHelper.Show show 'B'"));
  WatchToTheEnd();
  EXPECT_EQ(outcome.completed, 1);
}

TEST_F(VideoRewardTest, ShowAnyWithNothingLoadedFailsAtOnce) {
  InitWithRewards({Placement("A")});
  // Called before any frame has passed, so nothing is loaded. The caller gets the failure at once,
  // and unlike a refused named show this logs no error.
  Service().ShowAnyVideoRewarded("bonus", outcome.OnComplete(), outcome.OnFail());
  EXPECT_EQ(outcome.failed, 1);
  EXPECT_TRUE(Lines(LogType::ERROR).empty());
  EXPECT_TRUE(analytics->Events().empty());
  EXPECT_EQ(network->GetCounters().videosShown, 0);
}

TEST_F(VideoRewardTest, FailedShowKeepsTheCallbacksPendingAndDoesNotReload) {
  InitWithRewards({Placement("A")});
  Settle();
  network->ScriptNextShow(AdKind::REWARDED, ShowOutcome::FAILED);
  // Remembers the number of loads so far, to compare after the failed show. A close would have
  // added one.
  const int loads = network->GetCounters().loads;

  EXPECT_NO_FATAL_FAILURE(Service().ShowVideoRewarded("A", "", outcome.OnComplete(), outcome.OnFail()));
  // Leaves time for a late callback or a reload, either of which would change the counts below.
  Frames(20);

  const std::vector<std::string> errors = Lines(LogType::ERROR);
  EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](const std::string& line) {
    return line.starts_with("VideoRewardAdHelper.RewardOnAdFailedToShow name = 'A' with error = ");
  }));
  EXPECT_EQ(outcome.completed + outcome.failed, 0);
  EXPECT_EQ(network->GetCounters().loads, loads);
  ASSERT_FALSE(announced.empty());
  // The last word on the placement is that it is unavailable, and with no reload nothing announces
  // it as available again.
  EXPECT_EQ(announced.back(), std::make_pair(std::string("A"), false));
}

TEST_F(VideoRewardTest, DuplicateNamesKeepOnlyTheLaterAd) {
  InitWithRewards({Placement("A", "first"), Placement("A", "second")});
  Settle();
  // Both ads are requested from the network, yet only one announcement follows, because the second
  // ad takes the place of the first under the same name.
  EXPECT_EQ(network->GetCounters().loads, 2);
  const std::vector<std::pair<std::string, bool>> expected = {{"A", true}};
  EXPECT_EQ(announced, expected) << "only the later ad is kept";
  Service().ShowVideoRewarded("A", "", outcome.OnComplete(), outcome.OnFail());
  WatchToTheEnd();
  EXPECT_EQ(outcome.completed, 1);
}

TEST_F(VideoRewardTest, DebugRequestsNameTheRunningDevice) {
  struct Case {
    const char* what;
    std::string identifier;
    bool isDebug;
  };
  const Case cases[] = {{"given", "ab12-cd", true}, {"from the data folder", "", true}, {"release", "ab12-cd", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Log::ClearLogs();
    // Set before Init, which creates the requests that name the device. An empty identifier makes
    // the expected value come from the persistent data folder instead.
    engine.App().deviceUniqueIdentifier = c.identifier;
    InitWithRewards({Placement("A")}, std::nullopt, c.isDebug);

    std::string expected = c.identifier.empty() ? engine::DeviceUniqueIdentifier(engine.PersistentDataPath()) : c.identifier;
    // The device is logged in upper case, so "ab12-cd" is expected as "AB12-CD". The parameter is
    // an unsigned char because toupper is undefined for negative values.
    std::transform(expected.begin(), expected.end(), expected.begin(), [](unsigned char ch) { return std::toupper(ch); });
    // The release case uses the same identifier as the first case, so it depends on the log having
    // been cleared: the old line would otherwise match.
    EXPECT_EQ(Logged(LogType::DEBUG, "BaseAdHelper.CreateAdRequest test device = " + expected), c.isDebug);
    EXPECT_TRUE(Logged(LogType::DEBUG, std::string("ServiceAds.Init is debug = ") + (c.isDebug ? "True" : "False")));
  }
}

// What a started rewarded video does to the interstitial gate and which analytics it sends.
TEST_F(VideoRewardTest, StartedVideoRestartsTheInterstitialWaitOnlyWhenAsked) {
  struct Case {
    const char* what;
    bool withInterstitial;
    bool restartDelay;
    bool any;  // ShowAnyVideoRewarded instead of ShowVideoRewarded
    bool gateClosed;
    bool reported;
  };
  // The gate closes only when there is an interstitial that asks for the restart, whichever way
  // the video was started. The report differs: a named show sends it only together with that
  // restart, while ShowAnyVideoRewarded sends it in all three of its cases.
  const Case cases[] = {
      {"named, restarts", true, true, false, true, true},
      {"named, no restart", true, false, false, false, false},
      {"named, no interstitial", false, true, false, false, false},
      {"any, restarts", true, true, true, true, true},
      {"any, no restart", true, false, true, false, true},
      {"any, no interstitial", false, true, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Log::ClearLogs();
    // The events are kept apart from the log and need their own reset, otherwise "place" from an
    // earlier case would be counted again.
    analytics->Clear();
    std::optional<models::InterstitialAdData> interstitial;
    // With a start delay of 0 the gate is open before the video, and Init logs a delay of 0. A
    // line with a delay of 30 can therefore come only from the restart.
    if (c.withInterstitial) interstitial = Interstitial(/*startDelay=*/0, /*delayBetweenAds=*/30, c.restartDelay);
    InitWithRewards({Placement("A")}, interstitial);
    Settle();

    if (c.any) {
      Service().ShowAnyVideoRewarded("place", outcome.OnComplete(), outcome.OnFail());
    } else {
      Service().ShowVideoRewarded("A", "place", outcome.OnComplete(), outcome.OnFail());
    }
    WatchToTheEnd();

    EXPECT_EQ(EventOrigins("ad_reward"), c.reported ? std::vector<std::string>{"place"} : std::vector<std::string>{});
    EXPECT_EQ(Logged(LogType::SUCCESS, "InterstitialAdHelper.AvailableDelay False     with delay = 30"), c.gateClosed);
    if (!c.withInterstitial) continue;
    // Confirms through behaviour what the log line above claims: the show is refused exactly when
    // the video closed the gate. The empty origin keeps this call from sending an event.
    Service().TryShowInterstitial("", "x");
    EXPECT_EQ(Logged(LogType::TEMP, "InterstitialAdHelper.Show Fail -> delay not ended"), c.gateClosed);
  }
}

TEST_F(VideoRewardTest, RefusedVideoLeavesTheGateAndSendsNothing) {
  // The restart is asked for, and there is no Settle, so only the refusal of the unloaded video
  // can explain why the gate stays open and no event is sent.
  InitWithRewards({Placement("A")}, Interstitial(/*startDelay=*/0, /*delayBetweenAds=*/30, /*rewardIsRestartDelay=*/true));
  Service().ShowVideoRewarded("A", "place", outcome.OnComplete(), outcome.OnFail());  // not loaded yet
  EXPECT_EQ(outcome.failed, 1);
  EXPECT_TRUE(analytics->Events().empty());
  EXPECT_FALSE(Logged(LogType::SUCCESS, "InterstitialAdHelper.AvailableDelay False     with delay = 30"));
}

}  // namespace
}  // namespace org::vandrel::framework::services::ads::testing
