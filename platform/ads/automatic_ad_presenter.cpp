#include "platform/ads/automatic_ad_presenter.h"

#include <utility>

namespace platform::ads {

namespace {
// Frame times add up in floats; a few hundred 1/60 s frames should still end a 5 s ad on time.
constexpr float END_TOLERANCE = 1e-4f;
}  // namespace

void AutomaticAdPresenter::ShowBanner(AdPosition position, float heightPixels) {
  _bannerShown = true;
  _bannerPosition = position;
  _bannerHeight = heightPixels;
}

void AutomaticAdPresenter::ShowFullScreen(const FullScreenAd& ad, std::function<void(bool)> onClosed) {
  std::function<void(bool)> replaced = std::exchange(_onClosed, std::move(onClosed));
  _remaining = ad.closeEarly ? ad.length / 2 : ad.length;
  _watched = !ad.closeEarly;
  if (replaced) replaced(false);
}

void AutomaticAdPresenter::Update(float unscaledDeltaTime) {
  if (!_onClosed) return;
  _remaining -= unscaledDeltaTime;
  if (_remaining > END_TOLERANCE) return;
  // Cleared before the call: the callback may show the next ad.
  std::function<void(bool)> onClosed = std::exchange(_onClosed, nullptr);
  onClosed(_watched);
}

}  // namespace platform::ads
