/*
 * Keeps one interstitial loading or ready and limits how often it may be shown. Two independent
 * conditions guard a show: the gate flag, reopened by a delayed call in the Updater, and the
 * loaded state, asked of the view itself. A successful show starts both again, by requesting a new
 * view and restarting the wait. The SDK events are only logged and change no state. Both the
 * view's events and the Updater hold callbacks bound to this helper, so destruction has to
 * withdraw from both.
 */
#include "framework/services/ads/interstitial_ad_helper.h"

#include "framework/core/log.h"
#include "framework/core/updater.h"
#include "framework/services/ads/ads_log_text.h"

namespace org::vandrel::framework::services::ads {

using platform::ads::AdEventArgs;

namespace {

const char* const REQUEST_TITLE = "InterstitialAdHelper.RequestInterstitial";
const char* const DELAY_TITLE = "InterstitialAdHelper.AvailableDelay";
const char* const SHOW_TITLE = "InterstitialAdHelper.Show";

using Plain = engine::Callback<void()>;
using WithMessage = engine::Callback<void(const std::string&)>;
using WithArgs = engine::Callback<void(const AdEventArgs&)>;

}  // namespace

// The load and the start wait run side by side: with a StartDelay of 30, an ad loaded after 2
// seconds is still held back until 30. The helper is returned even when its request failed.
std::unique_ptr<InterstitialAdHelper> InterstitialAdHelper::NewInstance(const std::optional<models::InterstitialAdData>& data,
                                                                        bool isTest) {
  if (!data || !data->IsAvailable) return nullptr;
  std::unique_ptr<InterstitialAdHelper> helper(new InterstitialAdHelper(*data, isTest));
  helper->Request();
  helper->AvailableDelay(static_cast<float>(helper->_data.StartDelay));
  return helper;
}

InterstitialAdHelper::InterstitialAdHelper(models::InterstitialAdData data, bool isTest)
    : BaseAdHelper(isTest), _data(std::move(data)) {}

InterstitialAdHelper::~InterstitialAdHelper() {
  Clear();
  // The Updater holds the end of the wait with this helper as its target.
  if (Updater* updater = Updater::Instance()) updater->RemoveDelayedCall(engine::Action::Bind(this, &InterstitialAdHelper::Available));
}

// Replaces the current view with a new one and starts its load. A failure after the old view is
// cleared leaves nothing loaded, so Show refuses.
void InterstitialAdHelper::Request() {
  if (_data.Ads.empty()) {
    Log::E(REQUEST_TITLE, "Ads is empty: no interstitial to request");
    return;
  }
  // The Android identifier serves every platform.
  const std::string& id = _data.Ads.front().Id();
  Log::D(REQUEST_TITLE, "with id = " + id);
  // The SDK reports the failure of an empty identifier through its failed-to-load event.
  if (id.empty()) Log::E(REQUEST_TITLE, "InsterstitialId is null or empty");

  // Detaches from the previous view before the pointer is overwritten; otherwise that view would
  // keep callbacks bound to this helper that the destructor could no longer remove.
  Clear();
  platform::ads::AdsSdk* sdk = platform::ads::AdsSdk::Current();
  if (sdk) _interstitialView = sdk->CreateInterstitialAd(id);
  if (!_interstitialView) {
    Log::E(REQUEST_TITLE, "InterstitialAd is null");
    return;
  }
  // All handlers are in place before LoadAd, so its answer cannot be missed. Clear removes the
  // same five and must be kept in step.
  _interstitialView->OnAdLoaded().Subscribe(Plain::Bind(this, &InterstitialAdHelper::OnAdLoaded));
  _interstitialView->OnAdFailedToLoad().Subscribe(WithMessage::Bind(this, &InterstitialAdHelper::OnAdFailedToLoad));
  _interstitialView->OnAdOpening().Subscribe(WithArgs::Bind(this, &InterstitialAdHelper::OnAdOpening));
  _interstitialView->OnAdClosed().Subscribe(WithArgs::Bind(this, &InterstitialAdHelper::OnAdClosed));
  _interstitialView->OnAdLeavingApplication().Subscribe(WithArgs::Bind(this, &InterstitialAdHelper::OnAdLeavingApplication));

  std::optional<platform::ads::AdRequest> request = platform::ads::AdRequestBuilder().Build();
  if (!request) {
    Log::E(REQUEST_TITLE, "Request is null");
    return;
  }
  _interstitialView->LoadAd(*request);
}

// Does nothing when there is no view, so it can be called before the first request and again at
// destruction.
void InterstitialAdHelper::Clear() {
  if (!_interstitialView) return;
  _interstitialView->OnAdLoaded().Unsubscribe(Plain::Bind(this, &InterstitialAdHelper::OnAdLoaded));
  _interstitialView->OnAdFailedToLoad().Unsubscribe(WithMessage::Bind(this, &InterstitialAdHelper::OnAdFailedToLoad));
  _interstitialView->OnAdOpening().Unsubscribe(WithArgs::Bind(this, &InterstitialAdHelper::OnAdOpening));
  _interstitialView->OnAdClosed().Unsubscribe(WithArgs::Bind(this, &InterstitialAdHelper::OnAdClosed));
  _interstitialView->OnAdLeavingApplication().Unsubscribe(WithArgs::Bind(this, &InterstitialAdHelper::OnAdLeavingApplication));
  _interstitialView.reset();
}

// Closes the gate and arranges its reopening. The gate closes before the delay is examined, so a
// wait that cannot be scheduled leaves it closed. A delay of 30 logs "False     with delay = 30".
void InterstitialAdHelper::AvailableDelay(float delay) {
  _isAvailable = false;
  Log::S(DELAY_TITLE, std::string(detail::BoolText(_isAvailable)) + "     with delay = " + detail::NumberText(delay));
  const engine::Action available = engine::Action::Bind(this, &InterstitialAdHelper::Available);
  // A wait of nothing needs no dispatcher.
  if (delay <= 0) {
    // Even with no new wait, an older pending call has to go, or it could open the gate early
    // during a later wait.
    if (Updater* updater = Updater::Instance()) updater->RemoveDelayedCall(available);
    Available();
    return;
  }
  Updater* updater = Updater::Instance();
  // The gate stays closed until a later call finds an Updater or has no delay.
  if (!updater) {
    Log::E(DELAY_TITLE, "Updater is null: the wait cannot end");
    return;
  }
  // Without the removal an old wait would cut the new one short: with 30 seconds pending and a
  // restart for 60 at second 10, the gate would open at 30 instead of 70.
  updater->RemoveDelayedCall(available);
  updater->AddDelayedCall(delay, available);
}

void InterstitialAdHelper::Available() {
  _isAvailable = true;
  Log::S(DELAY_TITLE, detail::BoolText(_isAvailable));
}

// Runs after a show and, through the service, after a rewarded video. Time already waited is not
// credited; the full delay starts again.
void InterstitialAdHelper::RefreshDelay() { AvailableDelay(static_cast<float>(_data.DelayBetweenAds)); }

// The gate is tested first, so during the wait a missing ad is logged as a delay. A refused show
// leaves both the view and the wait as they were.
void InterstitialAdHelper::Show(const std::string& id) {
  // Refusing during the wait is expected, not an error.
  if (!_isAvailable) {
    Log::T(SHOW_TITLE, "Fail -> delay not ended");
    return;
  }
  // Covers a failed creation, a load still under way and a failed load alike.
  if (!_interstitialView || !_interstitialView->IsLoaded()) {
    Log::E(SHOW_TITLE, "not loaded");
    return;
  }
  Log::S(SHOW_TITLE, "show with id = " + id);
  _interstitialView->Show();
  // The next interstitial loads while this one is on screen.
  Request();
  // The wait counts from the show, not from the closing of the ad, and runs even if the new
  // request failed.
  RefreshDelay();
}

void InterstitialAdHelper::OnAdLoaded() { Log::S("InterstitialAdHelper.OnAdLoaded", ""); }

void InterstitialAdHelper::OnAdFailedToLoad(const std::string& message) {
  // Not retried: every later show logs "not loaded".
  Log::E("InterstitialAdHelper.OnAdFailedToLoad", message);
}

void InterstitialAdHelper::OnAdOpening(const AdEventArgs&) { Log::S("InterstitialAdHelper.OnAdOpening", ""); }

void InterstitialAdHelper::OnAdClosed(const AdEventArgs&) { Log::S("InterstitialAdHelper.OnAdClosed", ""); }

void InterstitialAdHelper::OnAdLeavingApplication(const AdEventArgs&) { Log::S("InterstitialAdHelper.OnAdLeavingApplication", ""); }

}  // namespace org::vandrel::framework::services::ads
