// The service without its helpers: before Init (the ads switched off) or with records that are
// absent or not available, every operation logs what is missing and does nothing else.

#include <gtest/gtest.h>

#include <functional>

#include "framework/services/ads/tests/ads_fixture.h"

namespace org::vandrel::framework::services::ads::testing {
namespace {

using LogType = Log::LogType;

// Checks that the service can be called when it has nothing to work with. ExpectNoHelpers calls
// the operations one after another and expects one error for each, no callback except from
// ShowAnyVideoRewarded, and no analytics or network traffic. The tests reach that state in three
// ways: without Init, with records marked as not available, and with no records at all. It relies
// on a fresh outcome, analytics log and network, so call it once per test.
class ServiceAdsTest : public AdsFixture {
 protected:
  // Checks every operation against a service that has no helper at all.
  void ExpectNoHelpers() {
    struct Case {
      std::function<void()> call;
      const char* error;
    };
    // The interstitial's message says ShowInterstitial although the operation is
    // TryShowInterstitial, so the texts cannot be derived from the method names.
    const Case cases[] = {
        {[this] { Service().ShowBanner(); }, "ServiceAds.ShowBanner _bannerAdHelper is null"},
        {[this] { Service().HideBanner(); }, "ServiceAds.HideBanner _bannerAdHelper is null"},
        {[this] { Service().BannerToTop(); }, "ServiceAds.BannerToTop _bannerAdHelper is null"},
        {[this] { Service().BannerToBottom(); }, "ServiceAds.BannerToBottom _bannerAdHelper is null"},
        {[this] { Service().TryShowInterstitial("place", "x"); }, "ServiceAds.ShowInterstitial _interstitialAdHelper is null"},
        {[this] { Service().ShowVideoRewarded("A", "place", outcome.OnComplete(), outcome.OnFail()); },
         "ServiceAds.ShowVideoRewarded _videoRewardAdHelper is null"},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.error);
      // The comparison below covers the whole list of errors, so lines from the previous case or
      // from Init must be gone.
      Log::ClearLogs();
      c.call();
      EXPECT_EQ(Lines(LogType::ERROR), std::vector<std::string>{c.error});
    }
    // Has to be checked before ShowAnyVideoRewarded, which shares this outcome and does call the
    // failure callback.
    EXPECT_EQ(outcome.completed + outcome.failed, 0) << "ShowVideoRewarded calls neither callback";

    Log::ClearLogs();
    Service().ShowAnyVideoRewarded("place", outcome.OnComplete(), outcome.OnFail());
    // The error carries the name of ShowVideoRewarded here as well. The difference lies in the
    // callbacks: this call reports one failure, while the named show reports none.
    EXPECT_EQ(Lines(LogType::ERROR), std::vector<std::string>{"ServiceAds.ShowVideoRewarded _videoRewardAdHelper is null"});
    EXPECT_EQ(outcome.failed, 1);
    EXPECT_EQ(outcome.completed, 0);

    EXPECT_EQ(Service().GetBannerHeight(), 0);
    EXPECT_FALSE(Service().BannerIsTop());
    EXPECT_FALSE(Service().IsRewardAvailable("A"));
    EXPECT_FALSE(Service().IsAnyRewardAvailable());
    EXPECT_TRUE(analytics->Events().empty());
    // Counts from the start of the test, so it also shows that Init requested nothing.
    EXPECT_EQ(network->GetCounters().loads, 0);
  }

  Outcome outcome;
};

TEST_F(ServiceAdsTest, WithoutInitNothingIsThere) {
  ExpectNoHelpers();
  EXPECT_FALSE(Service().Data().Banner.has_value());
}

TEST_F(ServiceAdsTest, RecordsThatAreNotAvailableMakeNoHelpers) {
  models::AdsData data;
  data.Banner = Banner();
  // The records are otherwise filled in, so the flag alone decides that no helper is made.
  data.Banner->IsAvailable = false;
  data.Insterstitial = Interstitial(0, 0);
  data.Insterstitial->IsAvailable = false;
  data.Reward = Rewards({Placement("A")});
  data.Reward->IsAvailable = false;
  Service().Init(data, true);
  EXPECT_TRUE(Logged(LogType::DEBUG, "ServiceAds.Init is debug = True"));
  EXPECT_TRUE(Service().Data().Banner.has_value()) << "the record is kept as given";

  // Gives a request made by mistake time to reach the network before the loads are counted.
  Settle();
  ExpectNoHelpers();
}

TEST_F(ServiceAdsTest, AbsentRecordsMakeNoHelpers) {
  Service().Init(models::AdsData{}, false);
  EXPECT_TRUE(Logged(LogType::DEBUG, "ServiceAds.Init is debug = False"));
  Settle();
  ExpectNoHelpers();
}

}  // namespace
}  // namespace org::vandrel::framework::services::ads::testing
