#pragma once
// Puts the simulated network's ads on screen: the banner strip and full-screen ads. The window has
// an overlay drawn with the engine's UI; headless runs use the automatic presenter, which shows
// nothing and closes full-screen ads after their length.

#include <functional>

#include "platform/ads/ads_sdk.h"

namespace platform::ads {

enum class FullScreenKind { INTERSTITIAL, REWARDED };

struct FullScreenAd {
  FullScreenKind kind = FullScreenKind::INTERSTITIAL;
  float length = 5;           // unscaled seconds the ad plays
  bool closeEarly = false;    // automatic presenter only: closes before the end (no reward)
};

class AdPresenter {
 public:
  virtual ~AdPresenter() = default;
  // The banner strip across the screen's width at the top or bottom, `heightPixels` high.
  virtual void ShowBanner(AdPosition position, float heightPixels) = 0;
  virtual void HideBanner() = 0;
  // Shows `ad` over everything; calls `onClosed(watchedToTheEnd)` once, when it is closed.
  virtual void ShowFullScreen(const FullScreenAd& ad, std::function<void(bool watchedToTheEnd)> onClosed) = 0;
  // Called at the start of every frame with the unscaled frame time.
  virtual void Update(float unscaledDeltaTime) = 0;
};

}  // namespace platform::ads
