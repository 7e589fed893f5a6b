#pragma once
// Keeps one rewarded video per named placement of the Reward record: requests every placement at
// creation, shows one on request, and on its close calls the pending caller's success callback
// when the SDK reported the reward earned, else its failure callback, then loads a fresh video for
// that placement. OnRefresh(name, isAvailable) announces every change of a placement's
// availability. Failed loads and failed shows are not retried.
//
// There is one pending pair of callbacks for the whole helper: a later Show replaces it.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/callback.h"
#include "engine/core/event.h"
#include "framework/models/app_data.h"
#include "framework/services/ads/base_ad_helper.h"

namespace org::vandrel::framework::services::ads {

class VideoRewardAdHelper final : public BaseAdHelper {
 public:
  // Null when `data` is absent or not available; otherwise the helper, every placement requested.
  static std::unique_ptr<VideoRewardAdHelper> NewInstance(const std::optional<models::AdData>& data, bool isTest);
  ~VideoRewardAdHelper() override;

  // True when the video of `name` started to show; its callbacks then wait for the close. Otherwise
  // logs why, calls `callbackFail` (if set) at once and returns false.
  bool Show(const std::string& name, engine::Action callbackComplete, engine::Action callbackFail);
  // Whether `name` has a loaded video; false for a name that is not configured.
  bool IsAvailable(const std::string& name) const;
  engine::Sink<const std::string&, bool> OnRefresh() { return _onRefresh.AsSink(); }

 private:
  class AdListener;
  // One placement's ad, and what forwards its events here naming the ad that raised them.
  struct Placement {
    std::shared_ptr<platform::ads::RewardedAd> ad;
    std::unique_ptr<AdListener> listener;
  };

  VideoRewardAdHelper(models::AdData data, bool isTest);

  // Reloads placement `name`, or requests every placement when `name` is empty.
  void Request(const std::string& name);
  std::optional<Placement> CreateRewaredAd(const std::string& name);
  std::optional<std::string> GetIdForName(const std::string& name) const;
  std::optional<std::string> GetKeyForAd(const platform::ads::RewardedAd* ad) const;
  void Clear(const std::string& id);
  void CallVideoRewardedCallbacks(bool success);
  void ReleaseRetired();

  void RewardOnAdLoaded(const platform::ads::RewardedAd* ad);
  void RewardOnAdFailedToLoad(const platform::ads::RewardedAd* ad, const std::string& message);
  void RewardOnAdOpening(const platform::ads::RewardedAd* ad);
  void RewardOnUserEarnedReward(const platform::ads::RewardedAd* ad);
  void RewardOnAdFailedToShow(const platform::ads::RewardedAd* ad, const std::string& message);
  void RewardOnAdClosed(const platform::ads::RewardedAd* ad);

  models::AdData _data;
  engine::Action _callbackVideoRewardComplete;
  engine::Action _callbackVideoRewardFail;
  std::optional<std::map<std::string, Placement>> _rewardedAdsMap;  // made at the first request
  // Cleared placements kept alive until the next SDK event: a placement is cleared from inside its
  // own ad's closed event, which must not free the ad that is raising it.
  std::vector<Placement> _retired;
  bool _isCompleteShowReward = false;
  engine::Event<const std::string&, bool> _onRefresh;
};

}  // namespace org::vandrel::framework::services::ads
