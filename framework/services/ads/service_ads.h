#pragma once
// The one facade for advertising: a banner that shows itself as soon as it has loaded (and again
// after every hide), interstitials behind a pacing gate, and rewarded videos by placement name.
// Start-up calls Init once with the application's ads record; without Init every operation finds
// no helper, logs it and does nothing (ShowAnyVideoRewarded also reports the failure).

#include <memory>
#include <string>

#include "engine/core/callback.h"
#include "engine/core/event.h"
#include "framework/models/app_data.h"
#include "framework/services/ads/banner_ad_helper.h"
#include "framework/services/ads/interstitial_ad_helper.h"
#include "framework/services/ads/video_reward_ad_helper.h"

namespace org::vandrel::framework::services::ads {

class ServiceAds {
 public:
  // Made on first access; kept until the running engine shuts down.
  static ServiceAds& Instance();

  ServiceAds() = default;
  ServiceAds(const ServiceAds&) = delete;
  ServiceAds& operator=(const ServiceAds&) = delete;

  // Creates a helper (which requests its first ad) for each kind whose record is available.
  void Init(const models::AdsData& adsData, bool isDebug);
  // The record given to Init; empty before it.
  const models::AdsData& Data() const { return _data; }

  void ShowBanner();
  // Undone at once: the banner shows itself again.
  void HideBanner();
  void BannerToTop();
  void BannerToBottom();
  // Pixels; 0 without a banner or until it is loaded and shown.
  float GetBannerHeight() const;
  bool BannerIsTop() const;

  // Reports `fromPlace` (when not empty) whether or not an interstitial then shows.
  void TryShowInterstitial(const std::string& fromPlace, const std::string& name);
  // Shows placement `name`; on a refused show its helper calls `callbackFail`. Without a rewarded
  // helper neither callback is called.
  void ShowVideoRewarded(const std::string& name, const std::string& fromPlace, engine::Action callbackComplete,
                         engine::Action callbackFail);
  // Shows the first available placement in the record's order; `callbackFail` at once when none is.
  void ShowAnyVideoRewarded(const std::string& fromPlace, engine::Action callbackComplete, engine::Action callbackFail);
  bool IsRewardAvailable(const std::string& name) const;
  bool IsAnyRewardAvailable() const;

  // Raised after every banner state change (twice when the service shows the banner itself).
  engine::Sink<> OnRefreshBanner() { return _onRefreshBanner.AsSink(); }
  // A rewarded placement became available (true) or unavailable (false).
  engine::Sink<const std::string&, bool> OnRefreshVideoReward() { return _onRefreshVideoReward.AsSink(); }

 private:
  void OnRefreshBannerState();
  void OnRefreshVideoRewardState(const std::string& name, bool isAvailable);
  bool RewardRestartsInterstitialWait() const;

  models::AdsData _data;
  std::unique_ptr<BannerAdHelper> _bannerAdHelper;
  std::unique_ptr<InterstitialAdHelper> _interstitialAdHelper;
  std::unique_ptr<VideoRewardAdHelper> _videoRewardAdHelper;
  engine::Event<> _onRefreshBanner;
  engine::Event<const std::string&, bool> _onRefreshVideoReward;
};

}  // namespace org::vandrel::framework::services::ads
