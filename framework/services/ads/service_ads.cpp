/*
 * Creates the ad helpers from one record and routes calls to them, treating a null helper as a
 * kind of ad that is switched off. Banner and reward events come up from the helpers and are
 * raised again here, so listeners need not know the helpers. The rules that join kinds also live
 * here: a rewarded video may restart the interstitial wait, and a banner refresh may show the
 * banner.
 */
#include "framework/services/ads/service_ads.h"

#include "engine/core/run_singleton.h"
#include "framework/core/log.h"
#include "framework/services/ads/ads_log_text.h"
#include "framework/services/service_trackers.h"

namespace org::vandrel::framework::services::ads {

namespace {

const char* const NO_REWARD_HELPER = "_videoRewardAdHelper is null";

}  // namespace

ServiceAds& ServiceAds::Instance() { return engine::RunSingleton<ServiceAds>::Instance(); }

void ServiceAds::Init(const models::AdsData& adsData, bool isDebug) {
  Log::D("ServiceAds.Init", std::string("is debug = ") + detail::BoolText(isDebug));
  // Kept because the reward searches and the restart rule read the record long after Init.
  _data = adsData;
  // Each helper requests its first ad here; the SDK answers on a later frame, after the
  // subscriptions below.
  _bannerAdHelper = BannerAdHelper::NewInstance(adsData.Banner, isDebug);
  _interstitialAdHelper = InterstitialAdHelper::NewInstance(adsData.Insterstitial, isDebug);
  _videoRewardAdHelper = VideoRewardAdHelper::NewInstance(adsData.Reward, isDebug);
  // A helper is null when its record is absent or not available. The interstitial has no event to
  // pass on.
  if (_bannerAdHelper) {
    _bannerAdHelper->OnRefreshBanner().Subscribe(engine::Action::Bind(this, &ServiceAds::OnRefreshBannerState));
  }
  if (_videoRewardAdHelper) {
    _videoRewardAdHelper->OnRefresh().Subscribe(
        engine::Callback<void(const std::string&, bool)>::Bind(this, &ServiceAds::OnRefreshVideoRewardState));
  }
}

// After a load the banner is not yet shown, so ShowBanner runs; the helper marks it shown and
// raises its event, which enters this method again and passes straight to the listeners, and then
// the outer call raises too. A move before the load also comes here: Show refuses without an
// event, so listeners hear once.
void ServiceAds::OnRefreshBannerState() {
  // The show raises the helper's event again, so listeners hear of it twice.
  if (!_bannerAdHelper->IsShow()) ShowBanner();
  _onRefreshBanner.Raise();
}

void ServiceAds::OnRefreshVideoRewardState(const std::string& name, bool isAvailable) {
  _onRefreshVideoReward.Raise(name, isAvailable);
}

void ServiceAds::ShowBanner() {
  if (!_bannerAdHelper) {
    Log::E("ServiceAds.ShowBanner", "_bannerAdHelper is null");
    return;
  }
  _bannerAdHelper->Show();
}

void ServiceAds::HideBanner() {
  if (!_bannerAdHelper) {
    Log::E("ServiceAds.HideBanner", "_bannerAdHelper is null");
    return;
  }
  _bannerAdHelper->Hide();
}

void ServiceAds::BannerToTop() {
  if (!_bannerAdHelper) {
    Log::E("ServiceAds.BannerToTop", "_bannerAdHelper is null");
    return;
  }
  _bannerAdHelper->ToTop();
}

void ServiceAds::BannerToBottom() {
  if (!_bannerAdHelper) {
    Log::E("ServiceAds.BannerToBottom", "_bannerAdHelper is null");
    return;
  }
  _bannerAdHelper->ToBottom();
}

float ServiceAds::GetBannerHeight() const { return _bannerAdHelper ? _bannerAdHelper->GetHeight() : 0; }

// False stands both for a banner at the bottom and for no banner.
bool ServiceAds::BannerIsTop() const { return _bannerAdHelper && _bannerAdHelper->IsTop(); }

// The report comes before the show and does not depend on its result, so it counts attempts.
void ServiceAds::TryShowInterstitial(const std::string& fromPlace, const std::string& name) {
  if (!_interstitialAdHelper) {
    Log::E("ServiceAds.ShowInterstitial", "_interstitialAdHelper is null");
    return;
  }
  ServiceTrackers::Instance().Interstitial(fromPlace);
  _interstitialAdHelper->Show(name);
}

void ServiceAds::ShowVideoRewarded(const std::string& name, const std::string& fromPlace, engine::Action callbackComplete,
                                   engine::Action callbackFail) {
  if (!_videoRewardAdHelper) {
    Log::E("ServiceAds.ShowVideoRewarded", NO_REWARD_HELPER);
    return;
  }
  // The callbacks are moved into the helper, so they must not be used after this line.
  if (!_videoRewardAdHelper->Show(name, std::move(callbackComplete), std::move(callbackFail))) return;
  // Here the event goes only with the restart of the interstitial wait.
  if (!RewardRestartsInterstitialWait()) return;
  ServiceTrackers::Instance().Reward(fromPlace);
  // The helper needs no null check here, since RewardRestartsInterstitialWait is false without
  // one.
  _interstitialAdHelper->RefreshDelay();
}

// Unlike ShowVideoRewarded, this reports a missing helper through callbackFail, and sends the
// tracking event for every accepted show, whether or not the interstitial wait restarts.
void ServiceAds::ShowAnyVideoRewarded(const std::string& fromPlace, engine::Action callbackComplete, engine::Action callbackFail) {
  if (!_videoRewardAdHelper) {
    Log::E("ServiceAds.ShowVideoRewarded", NO_REWARD_HELPER);
    callbackFail();
    return;
  }
  // Points into _data, which is not changed before the show. With placements a, b and c, of which
  // b and c are available, b is chosen.
  const models::AdIdData* chosen = nullptr;
  for (const models::AdIdData& entry : _data.Reward->Ads) {
    if (_videoRewardAdHelper->IsAvailable(entry.Name)) {
      chosen = &entry;
      break;
    }
  }
  if (!chosen) {
    callbackFail();
    return;
  }
  // On a refusal there is nothing to report here, as callbackFail has already gone to the helper.
  if (!_videoRewardAdHelper->Show(chosen->Name, std::move(callbackComplete), std::move(callbackFail))) return;
  ServiceTrackers::Instance().Reward(fromPlace);
  if (RewardRestartsInterstitialWait()) _interstitialAdHelper->RefreshDelay();
}

// False without a helper, so buttons that ask at start-up are greyed out.
bool ServiceAds::IsRewardAvailable(const std::string& name) const {
  return _videoRewardAdHelper && _videoRewardAdHelper->IsAvailable(name);
}

// Stops at the first available placement, by the same test ShowAnyVideoRewarded uses to choose.
bool ServiceAds::IsAnyRewardAvailable() const {
  if (!_videoRewardAdHelper) return false;
  for (const models::AdIdData& entry : _data.Reward->Ads) {
    if (_videoRewardAdHelper->IsAvailable(entry.Name)) return true;
  }
  return false;
}

// The helper test must come first: it guards the reading of the optional record, which may be
// empty.
bool ServiceAds::RewardRestartsInterstitialWait() const {
  // An interstitial helper exists only for an interstitial record.
  return _interstitialAdHelper && _data.Insterstitial->RewardIsRestartDelay;
}

}  // namespace org::vandrel::framework::services::ads
