#pragma once
// The presenter of headless runs: nothing is drawn, and a full-screen ad closes by itself after
// its length of unscaled time, watched to the end, or at half of it, not watched, when the network
// decided the viewer closes it early.

#include <functional>

#include "platform/ads/ad_presenter.h"

namespace platform::ads {

class AutomaticAdPresenter final : public AdPresenter {
 public:
  void ShowBanner(AdPosition position, float heightPixels) override;
  void HideBanner() override { _bannerShown = false; }
  // A second full-screen ad replaces the first, which is then closed unwatched.
  void ShowFullScreen(const FullScreenAd& ad, std::function<void(bool watchedToTheEnd)> onClosed) override;
  void Update(float unscaledDeltaTime) override;

  bool BannerShown() const { return _bannerShown; }
  AdPosition BannerPosition() const { return _bannerPosition; }
  float BannerHeight() const { return _bannerHeight; }
  bool FullScreenShown() const { return static_cast<bool>(_onClosed); }

 private:
  bool _bannerShown = false;
  AdPosition _bannerPosition = AdPosition::BOTTOM;
  float _bannerHeight = 0;
  std::function<void(bool)> _onClosed;  // empty when no full-screen ad is shown
  float _remaining = 0;                 // unscaled seconds until it closes
  bool _watched = false;
};

}  // namespace platform::ads
