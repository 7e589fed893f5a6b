// The banner through the service: it shows itself once loaded and after every hide, moves on
// request, reports its height only while shown, and picks its identifier by platform.

#include <gtest/gtest.h>

#include "framework/services/ads/ads_log_text.h"
#include "framework/services/ads/tests/ads_fixture.h"

namespace org::vandrel::framework::services::ads::testing {
namespace {

using LogType = Log::LogType;
using platform::ads::AdKind;
using platform::ads::LoadOutcome;

// Runs the banner against a fake ad network and judges it by its height, its position, the refresh
// notifications and the log. A test hands a banner record to Init, which starts the request.
// Frames then pass through Settle or Frames so that the load can finish, and only after that can
// the banner show. Anything that steers the load, such as a scripted outcome, the platform or a
// removed SDK, must therefore be in place before Init.
class BannerTest : public AdsFixture {
 protected:
  // Subscribes before Init so that the counter sees every notification Init could cause. Tests
  // call it once each, and those that loop over cases call Init directly and do not count
  // refreshes.
  void InitWithBanner(models::BannerAdData banner) {
    models::AdsData data;
    data.Banner = std::move(banner);
    Service().OnRefreshBanner().Subscribe([this] { ++refreshes; });
    Service().Init(data, false);
  }

  int refreshes = 0;
};

TEST_F(BannerTest, ShowsItselfOnceLoadedAndNotifiesTwice) {
  InitWithBanner(Banner());
  EXPECT_EQ(Service().GetBannerHeight(), 0) << "not loaded yet";
  EXPECT_EQ(refreshes, 0);

  // The load finishes only in later frames, which is why the height and the counter are still 0
  // above.
  Settle();

  EXPECT_TRUE(Logged(LogType::SUCCESS, "BannerAdHelper.HandlerOnAdLoaded banner is loaded"));
  EXPECT_TRUE(Logged(LogType::DEBUG, "ServiceAds.ShowBanner "));
  const float height = Service().GetBannerHeight();
  EXPECT_GT(height, 0);
  EXPECT_TRUE(Logged(LogType::DEBUG, "ServiceAds.GetBannerHeight height = " + detail::NumberText(height)));
  EXPECT_EQ(refreshes, 2) << "once from the nested show, once from the load";
  EXPECT_TRUE(Logged(LogType::DEBUG, "ServiceAds.RequestBanner with id = banner"));
}

TEST_F(BannerTest, HideIsUndoneAtOnce) {
  InitWithBanner(Banner());
  Settle();
  // Drops the notifications of the load, so that the 2 expected below belongs to the single
  // HideBanner call.
  refreshes = 0;

  Service().HideBanner();

  EXPECT_GT(Service().GetBannerHeight(), 0) << "shown again";
  EXPECT_EQ(refreshes, 2);
  const std::vector<std::string> debug = Lines(LogType::DEBUG);
  // The load has already logged one show, so the search for the next show starts at the hide.
  // Starting from the beginning would find the earlier show and prove nothing.
  const auto hide = std::find(debug.begin(), debug.end(), "ServiceAds.HideBanner ");
  ASSERT_NE(hide, debug.end());
  EXPECT_NE(std::find(hide, debug.end(), "ServiceAds.ShowBanner "), debug.end()) << "the show follows the hide";
}

TEST_F(BannerTest, MovesBeforeLoadingAndTheAutomaticShowIsRefused) {
  InitWithBanner(Banner(/*isTop=*/false));
  EXPECT_FALSE(Service().BannerIsTop());

  Service().BannerToTop();
  EXPECT_TRUE(Service().BannerIsTop());
  EXPECT_EQ(refreshes, 1);
  // Counted before the second move, so exactly one refused show belongs to the first move. The
  // move itself still takes effect and notifies once, loaded or not.
  EXPECT_EQ(CountLogged(LogType::ERROR, "ServiceAds.ShowBanner _bannerIsLoaded = false"), 1);

  Service().BannerToBottom();
  EXPECT_FALSE(Service().BannerIsTop());
  EXPECT_EQ(refreshes, 2);
  EXPECT_EQ(Service().GetBannerHeight(), 0);
}

TEST_F(BannerTest, StartsWhereTheRecordSays) {
  InitWithBanner(Banner(/*isTop=*/true));
  EXPECT_TRUE(Service().BannerIsTop());
  Settle();
  Service().BannerToBottom();
  EXPECT_FALSE(Service().BannerIsTop());
  EXPECT_GT(Service().GetBannerHeight(), 0) << "moving keeps it shown";
}

TEST_F(BannerTest, FailedLoadIsNotRetriedAndTheBannerNeverShows) {
  // The outcome applies to the next load, and Init makes that request, so it has to be scripted
  // first.
  network->ScriptNextLoad(AdKind::BANNER, LoadOutcome::NO_FILL);
  InitWithBanner(Banner());
  // Leaves time for a second request to turn up. The load count staying at 1 is what shows that
  // there is no retry.
  Frames(20);

  EXPECT_EQ(network->GetCounters().loads, 1);
  const std::vector<std::string> errors = Lines(LogType::ERROR);
  EXPECT_TRUE(std::any_of(errors.begin(), errors.end(),
                          [](const std::string& line) { return line.starts_with("BannerAdHelper.HandlerOnAdFailedToLoad "); }));
  EXPECT_EQ(refreshes, 0);

  Service().ShowBanner();
  Service().HideBanner();
  EXPECT_TRUE(Logged(LogType::ERROR, "ServiceAds.ShowBanner _bannerIsLoaded = false"));
  EXPECT_TRUE(Logged(LogType::ERROR, "ServiceAds.HideBanner _bannerIsLoaded = false"));
  EXPECT_EQ(Service().GetBannerHeight(), 0);
}

// Which identifier the banner asks for: Android's on Android, iOS's everywhere else.
TEST_F(BannerTest, IdentifierFollowsThePlatform) {
  struct Case {
    engine::RuntimePlatform platform;
    std::string idAndroid, idIOS;
    bool reportsEmpty;
  };
  // An identifier for the wrong platform does not help: Android with only "i" reports an empty
  // identifier, and so does the iPhone with only "a". The Linux player stands for every other
  // platform and takes "i".
  const Case cases[] = {
      {engine::RuntimePlatform::ANDROID, "a", "", false},
      {engine::RuntimePlatform::ANDROID, "", "i", true},
      {engine::RuntimePlatform::IPHONE, "a", "", true},
      {engine::RuntimePlatform::LINUX_PLAYER, "", "i", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(engine::ToString(c.platform)) + " android='" + c.idAndroid + "' ios='" + c.idIOS + "'");
    // The same service and log serve all cases. Without clearing, the empty identifier reported by
    // the iPhone case would still be found in the Linux case, which expects none.
    Log::ClearLogs();
    engine.App().platform = c.platform;
    models::BannerAdData banner = Banner();
    banner.Ads = {Placement("banner", c.idAndroid, c.idIOS)};
    models::AdsData data;
    data.Banner = banner;
    Service().Init(data, false);
    Settle();

    EXPECT_EQ(Logged(LogType::ERROR, "ServiceAds.RequestBanner BannerId is null or empty"), c.reportsEmpty);
    // An empty identifier still goes to the SDK, which refuses it.
    EXPECT_EQ(Service().GetBannerHeight() > 0, !c.reportsEmpty);
  }
}

TEST_F(BannerTest, NothingToRequestIsReportedNotCrashed) {
  struct Case {
    const char* what;
    bool emptyList;
    bool withSdk;
    const char* error;
  };
  // The case without an SDK has to stay last, because the loop removes the SDK and does not put it
  // back.
  const Case cases[] = {
      {"empty list", true, true, "ServiceAds.RequestBanner Ads is empty: no banner to request"},
      {"no SDK", false, false, "ServiceAds.RequestBanner BannerView is null"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Log::ClearLogs();
    if (!c.withSdk) platform::ads::AdsSdk::Install(nullptr);
    models::BannerAdData banner = Banner();
    if (c.emptyList) banner.Ads.clear();
    models::AdsData data;
    data.Banner = banner;
    Service().Init(data, false);
    Settle();

    EXPECT_TRUE(Logged(LogType::ERROR, c.error));
    // The position is kept by the service even when there is no banner to move, so it changes
    // while the height stays 0.
    Service().BannerToTop();
    EXPECT_TRUE(Service().BannerIsTop());
    EXPECT_EQ(Service().GetBannerHeight(), 0);
  }
}

}  // namespace
}  // namespace org::vandrel::framework::services::ads::testing
