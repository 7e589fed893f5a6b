#pragma once
// Presses the game's buttons the way a finger does: the pointer goes down at the button's centre
// in one frame and up in the next, through the engine's input, so the event system hit-tests the
// tap like any other and whatever lies over the button takes it instead.

#include <optional>

#include "engine/core/engine.h"
#include "engine/core/math.h"

namespace engine::ui {
class RectTransform;
}

namespace corvath {

class UiTapper {
 public:
  explicit UiTapper(engine::Engine& engine) : _engine(engine) {}

  // Starts a tap on the centre of `target`; false while a tap is under way or when the target is
  // inactive or off the screen.
  bool Tap(const engine::ui::RectTransform& target);
  bool Busy() const { return _position.has_value(); }
  // Call before each frame: sends the next half of a tap under way.
  void BeforeFrame();

 private:
  engine::Engine& _engine;
  std::optional<engine::Vector2> _position;
  bool _downSent = false;
};

}  // namespace corvath
