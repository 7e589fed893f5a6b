/*
 * Forwards the presenter interface to an AdOverlay that lives among the engine's objects and is
 * reached through a handle. Each call looks the overlay up again, because the engine may have
 * taken its objects down first; the banner calls and Update then do nothing.
 */
#include "platform/ads/overlay_ad_presenter.h"

#include <utility>

#include "engine/core/game_object.h"

namespace platform::ads {

OverlayAdPresenter::OverlayAdPresenter(engine::Engine& engine) : _overlay(&AdOverlay::Create(engine)) {}

OverlayAdPresenter::~OverlayAdPresenter() {
  // Destroying the owning game object takes the overlay component with it.
  if (AdOverlay* overlay = _overlay.Get()) overlay->Owner().Destroy();
}

void OverlayAdPresenter::ShowBanner(AdPosition position, float heightPixels) {
  if (AdOverlay* overlay = _overlay.Get()) overlay->ShowBanner(position, heightPixels);
}

void OverlayAdPresenter::HideBanner() {
  if (AdOverlay* overlay = _overlay.Get()) overlay->HideBanner();
}

void OverlayAdPresenter::ShowFullScreen(const FullScreenAd& ad, std::function<void(bool)> onClosed) {
  AdOverlay* overlay = _overlay.Get();
  // Without its objects nothing can be watched; the ad ends at once rather than never.
  if (!overlay) return onClosed(false);
  overlay->ShowFullScreen(ad, std::move(onClosed));
}

void OverlayAdPresenter::Update(float unscaledDeltaTime) {
  if (AdOverlay* overlay = _overlay.Get()) overlay->Tick(unscaledDeltaTime);
}

}  // namespace platform::ads
