#pragma once
// What a test driving the browser page needs to know about the game, as one JSON object: the
// active scene, stage and coins, where the damage upgrade's button is on the screen (pixels,
// lower-left origin) and the level it shows, how many taps on the scene showed their marker, and
// the settings panel's buttons (where the ones on screen are) and the saves' line, and the button
// that takes a shown win or lose menu away. Read a few times a second; the tap count follows every
// frame.

#include <string>

#include "engine/core/callback.h"
#include "engine/core/handle.h"

namespace engine {
class Engine;
}
class TapShoot;
namespace org::vandrel::corvath {
class SettingsPanelView;
}

namespace corvath {

class WebStatus {
 public:
  explicit WebStatus(engine::Engine& engine);
  ~WebStatus();
  WebStatus(const WebStatus&) = delete;
  WebStatus& operator=(const WebStatus&) = delete;

  std::string Json() const;
  int TapsShown() const { return _tapsShown; }

 private:
  void CountTaps();

  engine::Engine& _engine;
  engine::Callback<void()> _beginFrame;
  engine::Handle<TapShoot> _tapArea;
  mutable engine::Handle<org::vandrel::corvath::SettingsPanelView> _settings;
  bool _markerShown = false;
  int _tapsShown = 0;
};

}  // namespace corvath
