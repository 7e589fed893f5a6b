// The interstitial's pacing gate: closed for StartDelay after Init, closed for DelayBetweenAds after
// every show, and refusing quietly while closed; and the report of every request.

#include <gtest/gtest.h>

#include "framework/services/ads/tests/ads_fixture.h"

namespace org::vandrel::framework::services::ads::testing {
namespace {

using LogType = Log::LogType;
using platform::ads::AdKind;
using platform::ads::LoadOutcome;

// Checks when the interstitial may be shown, reading the state of the gate from the log. Closing
// it logs "AvailableDelay False" with the delay in seconds, opening it logs GATE_OPEN, and a show
// attempted in between logs REFUSED at the TEMP level. Init closes the gate for the start delay
// and requests the first ad, and a successful show closes it again and requests the next. A show
// therefore needs both an open gate and a loaded ad, and the tests hold back one or the other.
const char* const REFUSED = "InterstitialAdHelper.Show Fail -> delay not ended";
const char* const GATE_OPEN = "InterstitialAdHelper.AvailableDelay True";

class InterstitialTest : public AdsFixture {
 protected:
  void InitWithInterstitial(models::InterstitialAdData interstitial) {
    models::AdsData data;
    data.Insterstitial = std::move(interstitial);
    Service().Init(data, false);
  }
  // Whether the interstitial was put on screen; the network opens it on the next frame.
  bool TryShow(const std::string& fromPlace, const std::string& name) {
    // The counter runs through the whole test, so only its growth tells whether this call showed
    // something.
    const int before = network->GetCounters().interstitialsShown;
    Service().TryShowInterstitial(fromPlace, name);
    Frame(FRAME);
    const bool shown = network->GetCounters().interstitialsShown > before;
    // The log must agree with the network. The log is not cleared here, so a name that was already
    // shown in the same test would match its old line. Use a new name after each successful show.
    EXPECT_EQ(shown, Logged(LogType::SUCCESS, "InterstitialAdHelper.Show show with id = " + name));
    return shown;
  }
};

TEST_F(InterstitialTest, StartDelayZeroOpensTheGateDuringInit) {
  InitWithInterstitial(Interstitial(/*startDelay=*/0, /*delayBetweenAds=*/30));

  const std::vector<std::string> success = Lines(LogType::SUCCESS);
  // Stops the test before size() - 2 can wrap around on a shorter list.
  ASSERT_GE(success.size(), 2u);
  // Even a delay of 0 closes the gate first and then opens it, both within Init, so these are the
  // last two success lines in this order.
  EXPECT_EQ(success[success.size() - 2], "InterstitialAdHelper.AvailableDelay False     with delay = 0");
  EXPECT_EQ(success.back(), GATE_OPEN);
  EXPECT_TRUE(Logged(LogType::DEBUG, "InterstitialAdHelper.RequestInterstitial with id = android-id"));

  Settle();
  EXPECT_TRUE(TryShow("menu", "inter"));
  EXPECT_EQ(EventOrigins("ad_interstitial"), std::vector<std::string>{"menu"});
}

TEST_F(InterstitialTest, RefusedDuringTheStartDelayButStillReported) {
  InitWithInterstitial(Interstitial(/*startDelay=*/5, /*delayBetweenAds=*/30));
  EXPECT_TRUE(Logged(LogType::SUCCESS, "InterstitialAdHelper.AvailableDelay False     with delay = 5"));
  Settle();

  EXPECT_FALSE(TryShow("menu", "inter"));
  EXPECT_EQ(CountLogged(LogType::TEMP, REFUSED), 1);
  EXPECT_TRUE(Lines(LogType::ERROR).empty()) << "a refusal is not an error";
  // The event records the request and not the show, so a refused attempt is reported too.
  EXPECT_EQ(EventOrigins("ad_interstitial"), std::vector<std::string>{"menu"});

  Frames(50);  // 5 s of scaled time in all
  EXPECT_TRUE(Logged(LogType::SUCCESS, GATE_OPEN));
  EXPECT_TRUE(TryShow("", "inter"));
  // The log of events still holds "menu" from the refused attempt, so a size of 1 means that the
  // second call added nothing.
  EXPECT_EQ(EventOrigins("ad_interstitial").size(), 1u) << "an empty origin sends nothing";
}

TEST_F(InterstitialTest, StartDelayCountsScaledTime) {
  InitWithInterstitial(Interstitial(/*startDelay=*/1, /*delayBetweenAds=*/30));
  engine.GetTime().SetTimeScale(0);
  // At normal speed 30 frames are 3 s, well past the delay of 1 s. With a time scale of 0 none of
  // it counts.
  Frames(30);
  EXPECT_FALSE(Logged(LogType::SUCCESS, GATE_OPEN));
  engine.GetTime().SetTimeScale(1);
  // Ten frames make up the 1 s delay, and one more leaves a margin.
  Frames(11);
  EXPECT_TRUE(Logged(LogType::SUCCESS, GATE_OPEN));
}

TEST_F(InterstitialTest, ShowClosesTheGateUntilTheGapHasPassed) {
  InitWithInterstitial(Interstitial(/*startDelay=*/0, /*delayBetweenAds=*/3));
  Settle();
  ASSERT_TRUE(TryShow("a", "first"));
  EXPECT_TRUE(Logged(LogType::SUCCESS, "InterstitialAdHelper.AvailableDelay False     with delay = 3"));
  // One request comes from Init and the other from the show.
  EXPECT_EQ(CountLogged(LogType::DEBUG, "InterstitialAdHelper.RequestInterstitial with id = android-id"), 2)
      << "the next one is requested at the show";

  WatchToTheEnd();
  Frames(10);  // 1 s of the 3 s gap
  EXPECT_FALSE(TryShow("a", "second"));
  EXPECT_EQ(CountLogged(LogType::TEMP, REFUSED), 1);

  // Another 2.5 s, which together with the 1 s above exceeds the 3 s gap. The ad requested at the
  // first show is loaded by now.
  Frames(25);
  EXPECT_TRUE(TryShow("a", "third"));
}

TEST_F(InterstitialTest, FailedLoadIsNotRetried) {
  network->ScriptNextLoad(AdKind::INTERSTITIAL, LoadOutcome::NO_FILL);
  InitWithInterstitial(Interstitial(/*startDelay=*/0, /*delayBetweenAds=*/3));
  Frames(20);
  EXPECT_EQ(network->GetCounters().loads, 1);
  const std::vector<std::string> errors = Lines(LogType::ERROR);
  EXPECT_TRUE(std::any_of(errors.begin(), errors.end(),
                          [](const std::string& line) { return line.starts_with("InterstitialAdHelper.OnAdFailedToLoad "); }));

  EXPECT_FALSE(TryShow("a", "x"));
  EXPECT_FALSE(TryShow("a", "y"));
  // The start delay is 0, so the gate is open and both calls get as far as the load check. A show
  // that fails there does not close the gate, otherwise the second call would be refused for the
  // delay and the count would be 1.
  EXPECT_EQ(CountLogged(LogType::ERROR, "InterstitialAdHelper.Show not loaded"), 2);
}

// The interstitial uses the Android identifier on every platform.
TEST_F(InterstitialTest, IdentifierIsAndroidsEverywhere) {
  struct Case {
    engine::RuntimePlatform platform;
    std::string idAndroid, idIOS;
    bool reportsEmpty;
  };
  // The first case has only an iOS identifier on an iPhone and still reports an empty one, while
  // the second needs no iOS identifier there.
  const Case cases[] = {
      {engine::RuntimePlatform::IPHONE, "", "i", true},
      {engine::RuntimePlatform::IPHONE, "a", "", false},
      {engine::RuntimePlatform::ANDROID, "a", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(engine::ToString(c.platform)) + " android='" + c.idAndroid + "'");
    Log::ClearLogs();
    engine.App().platform = c.platform;
    models::InterstitialAdData interstitial = Interstitial(0, 0);
    interstitial.Ads = {Placement("interstitial", c.idAndroid, c.idIOS)};
    InitWithInterstitial(interstitial);
    // The identifier is checked while Init makes the request, so no frames are needed before
    // looking.
    EXPECT_EQ(Logged(LogType::ERROR, "InterstitialAdHelper.RequestInterstitial InsterstitialId is null or empty"), c.reportsEmpty);
  }
}

TEST_F(InterstitialTest, EmptyListRequestsNothing) {
  models::InterstitialAdData interstitial = Interstitial(0, 0);
  interstitial.Ads.clear();
  InitWithInterstitial(interstitial);
  Settle();
  EXPECT_TRUE(Logged(LogType::ERROR, "InterstitialAdHelper.RequestInterstitial Ads is empty: no interstitial to request"));
  EXPECT_EQ(network->GetCounters().loads, 0);
  Service().TryShowInterstitial("a", "x");
  EXPECT_TRUE(Logged(LogType::ERROR, "InterstitialAdHelper.Show not loaded"));
}

TEST_F(InterstitialTest, WithoutADispatcherTheWaitNeverEnds) {
  // Must come before Init, which starts the wait. The frame lets the destruction take effect, as
  // the assertion below confirms.
  updaterObject->Destroy();
  Frame();
  ASSERT_EQ(Updater::Instance(), nullptr);

  InitWithInterstitial(Interstitial(/*startDelay=*/2, /*delayBetweenAds=*/3));
  EXPECT_TRUE(Logged(LogType::ERROR, "InterstitialAdHelper.AvailableDelay Updater is null: the wait cannot end"));
  // 4 s pass, twice the start delay, and the gate is still closed.
  Frames(40);
  Service().TryShowInterstitial("a", "x");
  EXPECT_TRUE(Logged(LogType::TEMP, REFUSED));
}

}  // namespace
}  // namespace org::vandrel::framework::services::ads::testing
