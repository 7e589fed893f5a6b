/*
 * Links a UI button to the ads service. Awake subscribes to clicks and availability changes, Init
 * names the placement and reads its current state, and OnDestroy leaves the service. A click hands
 * the service this button's own methods, which pass the outcome on to the stored callbacks.
 */
#include "framework/services/ads/reward_button_view.h"

#include "engine/core/game_object.h"
#include "engine/core/run_singleton.h"
#include "engine/ui/opacity_group.h"
#include "framework/core/log.h"
#include "framework/services/ads/service_ads.h"

namespace org::vandrel::framework::services::ads {

namespace {

using AvailabilityListener = engine::Callback<void(const std::string&, bool)>;

}  // namespace

// A missing button is logged but does not stop the availability subscription, so the opacity still
// follows the placement.
void RewardButtonView::Awake() {
  _button = Owner().GetComponent<engine::ui::Button>();
  if (_button) {
    _button->OnClick().Subscribe(engine::Action::Bind(this, &RewardButtonView::OnClick));
  } else {
    Log::E("RewardButtonView.Awake", "button is null for '" + Owner().Name() + "'");
  }
  ServiceAds::Instance().OnRefreshVideoReward().Subscribe(AvailabilityListener::Bind(this, &RewardButtonView::OnRefreshVideoReward));
}

// The service is fetched with Existing because Instance would create a new one during shutdown.
void RewardButtonView::OnDestroy() {
  _callbackComplete = nullptr;
  _callbackFail = nullptr;
  // At shutdown the service may be gone before the scenes; nothing is left to leave then.
  if (ServiceAds* service = engine::RunSingleton<ServiceAds>::Existing()) {
    service->OnRefreshVideoReward().Unsubscribe(AvailabilityListener::Bind(this, &RewardButtonView::OnRefreshVideoReward));
  }
}

void RewardButtonView::Init(const std::string& name, engine::Action callbackComplete, engine::Action callbackFail) {
  _name = name;
  _callbackComplete = std::move(callbackComplete);
  _callbackFail = std::move(callbackFail);
  // The event reports changes only, so a video loaded before this call has to be asked for. The
  // name must be set first.
  ChangeStateEnabled(ServiceAds::Instance().IsRewardAvailable(_name));
}

void RewardButtonView::ChangeStateEnabled(bool value) {
  if (_button) _button->SetInteractable(value);
  // Looked up at each change; without a group the button has still been switched above.
  auto* group = Owner().GetComponent<engine::ui::OpacityGroup>();
  if (!group) {
    Log::E("RewardButtonView.ChangeStateEnabled", "canvasGroup is null for '" + Owner().Name() + "'");
    return;
  }
  group->SetAlpha(value ? 1.0f : 0.5f);
}

// The event carries the changes of other placements too: a button for "coins" ignores one for
// "lives".
void RewardButtonView::OnRefreshVideoReward(const std::string& name, bool isAvailable) {
  if (name == _name) ChangeStateEnabled(isAvailable);
}

// The origin is built from the placement, "UnknownPlace_coins" for "coins". The stored callbacks
// are read when the outcome arrives, so a later Init redirects a video already running.
void RewardButtonView::OnClick() {
  ServiceAds::Instance().ShowVideoRewarded(_name, "UnknownPlace_" + _name, engine::Action::Bind(this, &RewardButtonView::OnVideoComplete),
                                           engine::Action::Bind(this, &RewardButtonView::OnVideoFail));
}

void RewardButtonView::OnVideoComplete() { _callbackComplete(); }

void RewardButtonView::OnVideoFail() { _callbackFail(); }

}  // namespace org::vandrel::framework::services::ads
