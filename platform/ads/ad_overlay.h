#pragma once
// The window's ad overlay: a UI tree of its own in the persistent scene, drawn over every game
// root, at one pixel per UI unit so the banner's height is the network's pixel height.
//
// - The banner is a light strip across the screen at the top or bottom with an "Ad" badge.
// - An interstitial covers the screen with a dark panel that swallows taps; its close button
//   appears after INTERSTITIAL_CLOSE_DELAY seconds, which its bar counts down.
// - A rewarded video covers the screen with a countdown of its length and a close button from the
//   start: closed once the countdown has run out it counts as watched, before that it does not.
//
// Time is counted in the unscaled seconds given to Tick (the game's scaled time is paused).
// Only the main scene has an event system; while a full-screen ad shows and no other is active,
// the overlay runs its own so its close button takes taps in every scene.

#include <functional>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "platform/ads/ad_presenter.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace engine::ui {
class Button;
class EventSystem;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace platform::ads {

class AdOverlay : public engine::Component {
 public:
  // Above every root of the game, the scene loader's fade (1000) included.
  static constexpr int SORT_ORDER = 30000;
  static constexpr float INTERSTITIAL_CLOSE_DELAY = 3;
  static constexpr const char* OBJECT_NAME = "AdOverlay";

  // Made in the persistent scene, so scene loads keep it.
  static AdOverlay& Create(engine::Engine& engine);

  void ShowBanner(AdPosition position, float heightPixels);
  void HideBanner();
  // A full-screen ad still shown is closed first, unwatched.
  void ShowFullScreen(const FullScreenAd& ad, std::function<void(bool watchedToTheEnd)> onClosed);
  void Tick(float unscaledDeltaTime);

  // The parts, for tools and tests; null when not built.
  engine::GameObject* BannerStrip() const;
  engine::GameObject* FullScreenPanel() const;
  engine::ui::Button* CloseButton() const;
  engine::ui::Text* Title() const;
  engine::ui::Text* Countdown() const;
  engine::ui::EventSystem* OwnEventSystem() const;

  void Awake() override;

 private:
  void BuildBanner();
  void BuildFullScreen();
  void LayOutFullScreen();
  void Refresh();
  void SyncEventSystem();
  void OnCloseClicked();

  engine::Handle<engine::ui::RectTransform> _banner;
  engine::Handle<engine::ui::RectTransform> _bannerEdge;
  engine::Handle<engine::ui::RectTransform> _bannerBadge;
  engine::Handle<engine::ui::Text> _bannerBadgeText;
  engine::Handle<engine::ui::Text> _bannerLabel;

  engine::Handle<engine::ui::RectTransform> _panel;
  engine::Handle<engine::ui::RectTransform> _panelBadge;
  engine::Handle<engine::ui::Text> _panelBadgeText;
  engine::Handle<engine::ui::Text> _title;
  engine::Handle<engine::ui::Text> _subtitle;
  engine::Handle<engine::ui::Text> _countdown;
  engine::Handle<engine::ui::RectTransform> _progressBack;
  engine::Handle<engine::ui::Image> _progress;
  engine::Handle<engine::ui::Button> _closeButton;
  engine::Handle<engine::ui::Text> _closeLabel;
  engine::Handle<engine::ui::EventSystem> _eventSystem;

  FullScreenAd _ad;
  std::function<void(bool)> _onClosed;  // empty while no full-screen ad shows
  float _elapsed = 0;
};

}  // namespace platform::ads
