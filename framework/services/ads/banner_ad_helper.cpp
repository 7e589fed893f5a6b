/*
 * Drives one banner through its life: the factory checks the record, builds the helper and has it
 * create a view, subscribe to its events and start a load. The load's answer sets the flag that
 * opens showing and hiding, while moves work before it. State flags change before the refresh
 * event is raised, because listeners read them, and may call back into the helper, from inside
 * that event. The destructor detaches the handlers from the view.
 */
#include "framework/services/ads/banner_ad_helper.h"

#include "engine/core/engine.h"
#include "framework/core/log.h"
#include "framework/services/ads/ads_log_text.h"

namespace org::vandrel::framework::services::ads {

using platform::ads::AdEventArgs;
using platform::ads::AdPosition;

// Null means there was nothing to request. A helper that is returned may still hold no view, when
// its request stopped early.
std::unique_ptr<BannerAdHelper> BannerAdHelper::NewInstance(const std::optional<models::BannerAdData>& data, bool isTest) {
  if (!data || !data->IsAvailable) return nullptr;
  // The constructor is private, so std::make_unique cannot reach it.
  std::unique_ptr<BannerAdHelper> helper(new BannerAdHelper(*data, isTest));
  helper->Request();
  return helper;
}

BannerAdHelper::BannerAdHelper(models::BannerAdData data, bool isTest) : BaseAdHelper(isTest), _data(std::move(data)) {}

// The view is held by shared_ptr and may outlive this helper, so the handlers bound to this are
// detached first.
BannerAdHelper::~BannerAdHelper() { Unsubscribe(); }

void BannerAdHelper::Request() {
  static const char* TITLE = "ServiceAds.RequestBanner";
  if (_data.Ads.empty()) {
    Log::E(TITLE, "Ads is empty: no banner to request");
    return;
  }
  // The first entry alone is used; later ones in the list are ignored.
  const models::AdIdData& entry = _data.Ads.front();
  if (!_data.IsAvailable) return;
  Log::D(TITLE, "with id = " + entry.Name);
  // Recorded before the view is created, so IsTop gives the configured side even when there is no
  // view.
  _isTop = _data.IsBannerTop;

  // Any platform other than Android takes the iOS identifier.
  const bool isAndroid = engine::Engine::Current().App().platform == engine::RuntimePlatform::ANDROID;
  const std::string& bannerId = isAndroid ? entry.IdAndroid : entry.IdIOS;
  // The SDK reports the failure of an empty identifier through its failed-to-load event.
  if (bannerId.empty()) Log::E(TITLE, "BannerId is null or empty");

  platform::ads::AdsSdk* sdk = platform::ads::AdsSdk::Current();
  if (sdk) {
    _bannerView = sdk->CreateBannerView(bannerId, platform::ads::AdSize::SMART_BANNER,
                                        _isTop ? AdPosition::TOP : AdPosition::BOTTOM);
  }
  if (!_bannerView) {
    Log::E(TITLE, "BannerView is null");
    return;
  }
  // Subscribing comes before LoadAd so that no answer can arrive unheard.
  Subscribe();

  // The banner never asks for test ads, whatever `_isTest` says.
  std::optional<platform::ads::AdRequest> request = platform::ads::AdRequestBuilder().Build();
  // Without a request the view stays in place but nothing loads, so Show and Hide keep refusing.
  if (!request) {
    Log::E(TITLE, "Request is null");
    return;
  }
  _bannerView->LoadAd(*request);
}

void BannerAdHelper::Subscribe() {
  _bannerView->OnAdLoaded().Subscribe(engine::Callback<void()>::Bind(this, &BannerAdHelper::HandlerOnAdLoaded));
  _bannerView->OnAdFailedToLoad().Subscribe(
      engine::Callback<void(const std::string&)>::Bind(this, &BannerAdHelper::HandlerOnAdFailedToLoad));
  _bannerView->OnAdOpening().Subscribe(
      engine::Callback<void(const AdEventArgs&)>::Bind(this, &BannerAdHelper::HandlerOnAdOpening));
  _bannerView->OnAdClosed().Subscribe(
      engine::Callback<void(const AdEventArgs&)>::Bind(this, &BannerAdHelper::HandlerOnAdClosed));
}

// Each callback is bound again from the same object and method as in Subscribe, so that it matches
// the entry to remove. An event added there needs its line here too.
void BannerAdHelper::Unsubscribe() {
  if (!_bannerView) return;
  _bannerView->OnAdLoaded().Unsubscribe(engine::Callback<void()>::Bind(this, &BannerAdHelper::HandlerOnAdLoaded));
  _bannerView->OnAdFailedToLoad().Unsubscribe(
      engine::Callback<void(const std::string&)>::Bind(this, &BannerAdHelper::HandlerOnAdFailedToLoad));
  _bannerView->OnAdOpening().Unsubscribe(
      engine::Callback<void(const AdEventArgs&)>::Bind(this, &BannerAdHelper::HandlerOnAdOpening));
  _bannerView->OnAdClosed().Unsubscribe(
      engine::Callback<void(const AdEventArgs&)>::Bind(this, &BannerAdHelper::HandlerOnAdClosed));
}

void BannerAdHelper::Show() {
  static const char* TITLE = "ServiceAds.ShowBanner";
  // The refusal returns without raising the event. The service answers a refresh of an unshown
  // banner by calling Show, so raising here would send the two round without end.
  if (!_bannerIsLoaded) {
    Log::E(TITLE, "_bannerIsLoaded = false");
    return;
  }
  Log::D(TITLE, "");
  _bannerView->Show();
  // Set before the event, so that the service's handler finds the banner shown and does not call
  // Show again.
  _isBannerShow = true;
  _onRefreshBanner.Raise();
}

void BannerAdHelper::Hide() {
  static const char* TITLE = "ServiceAds.HideBanner";
  if (!_bannerIsLoaded) {
    Log::E(TITLE, "_bannerIsLoaded = false");
    return;
  }
  Log::D(TITLE, "");
  _bannerView->Hide();
  _isBannerShow = false;
  _onRefreshBanner.Raise();
}

// Without a view the side is still recorded and the event still raised.
void BannerAdHelper::ToTop() {
  if (_bannerView) _bannerView->SetPosition(AdPosition::TOP);
  _isTop = true;
  _onRefreshBanner.Raise();
}

void BannerAdHelper::ToBottom() {
  if (_bannerView) _bannerView->SetPosition(AdPosition::BOTTOM);
  _isTop = false;
  _onRefreshBanner.Raise();
}

// The view's own height is logged even when 0 is returned: a loaded but hidden banner of 150
// pixels logs 150 and gives 0.
float BannerAdHelper::GetHeight() const {
  if (!_bannerView) return 0;
  const float height = _bannerView->GetHeightInPixels();
  Log::D("ServiceAds.GetBannerHeight", "height = " + detail::NumberText(height));
  return _bannerIsLoaded && _isBannerShow ? height : 0;
}

void BannerAdHelper::HandlerOnAdLoaded() {
  Log::S("BannerAdHelper.HandlerOnAdLoaded", "banner is loaded");
  _bannerIsLoaded = true;
  _onRefreshBanner.Raise();
}

void BannerAdHelper::HandlerOnAdFailedToLoad(const std::string& message) {
  // Not retried: the banner stays unloaded for the rest of the run.
  Log::E("BannerAdHelper.HandlerOnAdFailedToLoad", message);
}

void BannerAdHelper::HandlerOnAdOpening(const AdEventArgs& args) { Log::S("BannerAdHelper.OnAdOpening", "Banner " + args.ToString()); }

void BannerAdHelper::HandlerOnAdClosed(const AdEventArgs& args) { Log::S("BannerAdHelper.OnAdClosed", "Banner " + args.ToString()); }

}  // namespace org::vandrel::framework::services::ads
