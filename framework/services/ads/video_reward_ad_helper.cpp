/*
 * Tracks rewarded ads by placement name and turns SDK events into one success or failure call per
 * finished show. NewInstance fills the map through Request and CreateRewaredAd, which pairs an ad
 * with a listener. The listener passes events back with the ad's address, GetKeyForAd turns that
 * into a name, and an event from an ad no longer in the map is ignored. Show stores the callbacks
 * and clears the earned flag, the reward event sets it, and the close event reads it, calls back
 * and requests a replacement. Clear parks old ads in _retired until a later event frees them.
 */
#include "framework/services/ads/video_reward_ad_helper.h"

#include <utility>

#include "framework/core/log.h"

namespace org::vandrel::framework::services::ads {

using platform::ads::AdEventArgs;
using platform::ads::RewardedAd;

namespace {

std::string Quoted(const std::string& name) { return "'" + name + "'"; }

}  // namespace

// The SDK's events carry no sender, so each ad gets a listener that knows which ad it listens to.
class VideoRewardAdHelper::AdListener {
 public:
  AdListener(VideoRewardAdHelper& helper, RewardedAd& ad) : _helper(helper), _ad(ad) {}

  // The bound callbacks hold this listener's raw address, so it must stay at that address and
  // outlive the subscriptions; Detach ends them.
  void Attach() {
    _ad.OnAdLoaded().Subscribe(Plain::Bind(this, &AdListener::Loaded));
    _ad.OnAdFailedToLoad().Subscribe(WithMessage::Bind(this, &AdListener::FailedToLoad));
    _ad.OnAdClosed().Subscribe(WithArgs::Bind(this, &AdListener::Closed));
    _ad.OnAdFailedToShow().Subscribe(WithMessage::Bind(this, &AdListener::FailedToShow));
    _ad.OnUserEarnedReward().Subscribe(WithReward::Bind(this, &AdListener::EarnedReward));
    _ad.OnAdOpening().Subscribe(WithArgs::Bind(this, &AdListener::Opening));
  }
  // Unsubscribing passes a freshly bound callback, so each line has to name the same object and
  // method as its counterpart in Attach. An event added there needs its line here too, or it could
  // still call a listener that has been freed.
  void Detach() {
    _ad.OnAdLoaded().Unsubscribe(Plain::Bind(this, &AdListener::Loaded));
    _ad.OnAdFailedToLoad().Unsubscribe(WithMessage::Bind(this, &AdListener::FailedToLoad));
    _ad.OnAdClosed().Unsubscribe(WithArgs::Bind(this, &AdListener::Closed));
    _ad.OnAdFailedToShow().Unsubscribe(WithMessage::Bind(this, &AdListener::FailedToShow));
    _ad.OnUserEarnedReward().Unsubscribe(WithReward::Bind(this, &AdListener::EarnedReward));
    _ad.OnAdOpening().Unsubscribe(WithArgs::Bind(this, &AdListener::Opening));
  }

 private:
  using Plain = engine::Callback<void()>;
  using WithMessage = engine::Callback<void(const std::string&)>;
  using WithArgs = engine::Callback<void(const AdEventArgs&)>;
  using WithReward = engine::Callback<void(const platform::ads::Reward&)>;

  // The forwarders add the ad's address and drop the event arguments and the reward's contents;
  // the helper only needs to know that a reward was earned.
  void Loaded() { _helper.RewardOnAdLoaded(&_ad); }
  void FailedToLoad(const std::string& message) { _helper.RewardOnAdFailedToLoad(&_ad, message); }
  void Closed(const AdEventArgs&) { _helper.RewardOnAdClosed(&_ad); }
  void FailedToShow(const std::string& message) { _helper.RewardOnAdFailedToShow(&_ad, message); }
  void EarnedReward(const platform::ads::Reward&) { _helper.RewardOnUserEarnedReward(&_ad); }
  void Opening(const AdEventArgs&) { _helper.RewardOnAdOpening(&_ad); }

  // Neither reference owns anything. Placement declares the ad before the listener, so the
  // listener is destroyed first and its _ad reference does not dangle.
  VideoRewardAdHelper& _helper;
  RewardedAd& _ad;
};

std::unique_ptr<VideoRewardAdHelper> VideoRewardAdHelper::NewInstance(const std::optional<models::AdData>& data, bool isTest) {
  if (!data || !data->IsAvailable) return nullptr;
  // The constructor is private, so std::make_unique cannot reach it and the object is created with
  // new.
  std::unique_ptr<VideoRewardAdHelper> helper(new VideoRewardAdHelper(*data, isTest));
  helper->Request("");
  return helper;
}

VideoRewardAdHelper::VideoRewardAdHelper(models::AdData data, bool isTest) : BaseAdHelper(isTest), _data(std::move(data)) {}

VideoRewardAdHelper::~VideoRewardAdHelper() {
  // Only detached: the SDK may already be gone, so its ads are not asked to do anything more.
  if (_rewardedAdsMap) {
    // Placements in _retired need no pass here, because Clear detached them when it put them
    // there.
    for (auto& [name, placement] : *_rewardedAdsMap) placement.listener->Detach();
  }
}

bool VideoRewardAdHelper::Show(const std::string& name, engine::Action callbackComplete, engine::Action callbackFail) {
  static const char* TITLE = "VideoRewardAdHelper.Show";
  // Stored before the checks, so that a refused show reports through CallVideoRewardedCallbacks
  // like a finished one. The flag is reset as well, so a reward earned in an earlier show cannot
  // count for this one.
  _callbackVideoRewardComplete = std::move(callbackComplete);
  _callbackVideoRewardFail = std::move(callbackFail);
  _isCompleteShowReward = false;

  const bool isHeld = _rewardedAdsMap && _rewardedAdsMap->contains(name);
  // isHeld is tested first because at() throws for a name that is not in the map.
  if (isHeld && _rewardedAdsMap->at(name).ad->IsLoaded()) {
    Log::S(TITLE, "show " + Quoted(name));
    _rewardedAdsMap->at(name).ad->Show();
    return true;
  }
  if (!isHeld) {
    Log::E(TITLE, "Fail show ad = " + Quoted(name) + " -> id not in rewardedAdsMap");
  } else {
    Log::E(TITLE, "not loaded " + Quoted(name));
  }
  CallVideoRewardedCallbacks(false);
  return false;
}

bool VideoRewardAdHelper::IsAvailable(const std::string& name) const {
  if (!_rewardedAdsMap) return false;
  auto found = _rewardedAdsMap->find(name);
  return found != _rewardedAdsMap->end() && found->second.ad->IsLoaded();
}

void VideoRewardAdHelper::Request(const std::string& name) {
  if (!_rewardedAdsMap) _rewardedAdsMap.emplace();
  if (!name.empty()) {
    // The old entry has to go first: emplace leaves an existing key untouched and would discard
    // the new ad. If creation then fails, the name has no entry and Show reports it as not in the
    // map.
    if (_rewardedAdsMap->contains(name)) Clear(name);
    Log::D("VideoRewardAdHelper.Request", "LoadAd with name = " + Quoted(name));
    if (std::optional<Placement> placement = CreateRewaredAd(name)) _rewardedAdsMap->emplace(name, std::move(*placement));
    return;
  }
  static const char* TITLE = "ServiceAds.RequestRewarded";
  for (const models::AdIdData& entry : _data.Ads) {
    Log::D(TITLE, "for name = " + entry.Name);
    if (entry.IdAndroid.empty()) {
      Log::E(TITLE, "VideoRewardId is null or empty");
      continue;
    }
    // A later entry of the same name replaces the earlier, which is destroyed, not left loaded.
    if (_rewardedAdsMap->contains(entry.Name)) Clear(entry.Name);
    if (std::optional<Placement> placement = CreateRewaredAd(entry.Name)) {
      _rewardedAdsMap->emplace(entry.Name, std::move(*placement));
    }
  }
}

std::optional<VideoRewardAdHelper::Placement> VideoRewardAdHelper::CreateRewaredAd(const std::string& name) {
  static const char* TITLE = "VideoRewardAdHelper.CreateRewaredAd";
  std::optional<std::string> id = GetIdForName(name);
  // An unknown name gives nullopt and a configured one may give an empty id; neither creates an
  // ad, and the caller adds nothing to the map.
  if (!id || id->empty()) return std::nullopt;

  platform::ads::AdsSdk* sdk = platform::ads::AdsSdk::Current();
  // A missing SDK and a refused creation both end as a null ad, so one check below covers the two.
  std::shared_ptr<RewardedAd> ad = sdk ? sdk->CreateRewardedAd(*id) : nullptr;
  if (!ad) {
    Log::E(TITLE, "RewardedAd is null for name = " + Quoted(name));
    return std::nullopt;
  }
  if (std::optional<platform::ads::AdRequest> request = CreateAdRequest()) {
    ad->LoadAd(*request);
  } else {
    Log::E(TITLE, "Request is null");
  }
  // Its events come on a later frame, so subscribing after the load misses nothing.
  Placement placement{ad, std::make_unique<AdListener>(*this, *ad)};
  // The listener lives on the heap, so the address bound here stays valid when the Placement is
  // moved into the map and later into _retired.
  placement.listener->Attach();
  return placement;
}

std::optional<std::string> VideoRewardAdHelper::GetIdForName(const std::string& name) const {
  for (const models::AdIdData& entry : _data.Ads) {
    if (entry.Name == name) return entry.Id();
  }
  Log::E("VideoRewardAdHelper.GetIdForName", "Fail get id for name = " + Quoted(name));
  return std::nullopt;
}

// Searches by address, since events identify only the ad. The result is a copy of the key, which
// stays usable after the entry is erased. An ad that was cleared gives nullopt, which makes the
// handlers drop its event.
std::optional<std::string> VideoRewardAdHelper::GetKeyForAd(const RewardedAd* ad) const {
  if (!_rewardedAdsMap) return std::nullopt;
  for (const auto& [name, placement] : *_rewardedAdsMap) {
    if (placement.ad.get() == ad) return name;
  }
  return std::nullopt;
}

void VideoRewardAdHelper::Clear(const std::string& id) {
  if (!_rewardedAdsMap) return;
  auto found = _rewardedAdsMap->find(id);
  if (found == _rewardedAdsMap->end()) return;
  // Detached before Destroy, so that nothing the ad raises while being destroyed comes back here.
  // The placement is then moved out before erase, which would otherwise free the ad and the
  // listener whose Closed call may still be running.
  found->second.listener->Detach();
  found->second.ad->Destroy();
  _retired.push_back(std::move(found->second));
  _rewardedAdsMap->erase(found);
}

void VideoRewardAdHelper::CallVideoRewardedCallbacks(bool success) {
  // Forgotten before the call, so a callback that starts another show keeps its new pair.
  engine::Action complete = std::move(_callbackVideoRewardComplete);
  engine::Action fail = std::move(_callbackVideoRewardFail);
  // A moved-from object is not guaranteed to be empty, so both members are set to null explicitly.
  _callbackVideoRewardComplete = nullptr;
  _callbackVideoRewardFail = nullptr;
  if (success) {
    complete();
  } else {
    fail();
  }
}

// Called first in each RewardOn handler. The ad raising the current event is not among those
// freed, because Clear detached them before parking them.
void VideoRewardAdHelper::ReleaseRetired() { _retired.clear(); }

void VideoRewardAdHelper::RewardOnAdLoaded(const RewardedAd* ad) {
  ReleaseRetired();
  std::optional<std::string> name = GetKeyForAd(ad);
  if (!name) return;
  Log::S("VideoRewardAdHelper.RewardOnAdLoaded", "id = " + Quoted(*name));
  // The one place that announces true; the other handlers that raise this event pass false.
  _onRefresh.Raise(*name, true);
}

void VideoRewardAdHelper::RewardOnAdFailedToLoad(const RewardedAd* ad, const std::string& message) {
  ReleaseRetired();
  std::optional<std::string> name = GetKeyForAd(ad);
  if (!name) return;
  // Not retried: the placement stays unavailable for the rest of the run.
  Log::E("VideoRewardAdHelper.RewardOnAdFailedToLoad", "name = " + Quoted(*name) + " with message: " + message);
  _onRefresh.Raise(*name, false);
}

void VideoRewardAdHelper::RewardOnAdOpening(const RewardedAd* ad) {
  ReleaseRetired();
  std::optional<std::string> name = GetKeyForAd(ad);
  if (!name) return;
  Log::S("VideoRewardAdHelper.RewardOnAdOpening", "id = " + Quoted(*name));
  // An ad that is opening is being used up, so the placement counts as unavailable until its
  // replacement loads.
  _onRefresh.Raise(*name, false);
}

void VideoRewardAdHelper::RewardOnUserEarnedReward(const RewardedAd* ad) {
  ReleaseRetired();
  std::optional<std::string> name = GetKeyForAd(ad);
  if (!name) return;
  Log::S("VideoRewardAdHelper.RewardOnUserEarnedReward", "id = " + Quoted(*name));
  // Only recorded here; the caller hears of it at the close. Show sets false, this sets true, and
  // RewardOnAdClosed then calls the success callback. A close without this step calls the failure
  // callback.
  _isCompleteShowReward = true;
}

void VideoRewardAdHelper::RewardOnAdFailedToShow(const RewardedAd* ad, const std::string& message) {
  ReleaseRetired();
  std::optional<std::string> name = GetKeyForAd(ad);
  if (!name) return;
  // The pending callbacks stay pending and the old ad stays in place.
  Log::E("VideoRewardAdHelper.RewardOnAdFailedToShow", "name = " + Quoted(*name) + " with error = " + message);
  _onRefresh.Raise(*name, false);
}

void VideoRewardAdHelper::RewardOnAdClosed(const RewardedAd* ad) {
  ReleaseRetired();
  std::optional<std::string> name = GetKeyForAd(ad);
  if (!name) return;
  Log::S("VideoRewardAdHelper.RewardOnAdClosed", "id = " + Quoted(*name));
  // Read and reset before the callbacks run, because a callback may call Show, which starts the
  // flag afresh for its own video.
  const bool success = _isCompleteShowReward;
  _isCompleteShowReward = false;
  CallVideoRewardedCallbacks(success);
  // The callbacks may have changed the map; the name is a copy.
  const std::string closed = *name;
  _onRefresh.Raise(closed, false);
  // Comes after the false announcement; when the new ad loads, RewardOnAdLoaded raises true for
  // the same name.
  Request(closed);
}

}  // namespace org::vandrel::framework::services::ads
