#pragma once
// The window's presenter: puts the network's ads on screen with the engine's UI (see AdOverlay).

#include <functional>

#include "engine/core/handle.h"
#include "platform/ads/ad_overlay.h"
#include "platform/ads/ad_presenter.h"

namespace engine {
class Engine;
}

namespace platform::ads {

class OverlayAdPresenter final : public AdPresenter {
 public:
  // Builds the overlay in `engine`'s persistent scene.
  explicit OverlayAdPresenter(engine::Engine& engine);
  // Takes the overlay down with it (it is gone already when the engine has shut down).
  ~OverlayAdPresenter() override;
  OverlayAdPresenter(const OverlayAdPresenter&) = delete;
  OverlayAdPresenter& operator=(const OverlayAdPresenter&) = delete;

  void ShowBanner(AdPosition position, float heightPixels) override;
  void HideBanner() override;
  void ShowFullScreen(const FullScreenAd& ad, std::function<void(bool watchedToTheEnd)> onClosed) override;
  void Update(float unscaledDeltaTime) override;

  // Null once its objects are gone.
  AdOverlay* Overlay() const { return _overlay.Get(); }

 private:
  engine::Handle<AdOverlay> _overlay;
};

}  // namespace platform::ads
