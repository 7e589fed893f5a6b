#pragma once
// Raw input of the current frame, filled by the backend (or by tests) before the frame runs:
// pointer events in screen pixels (lower-left origin) and keys. The UI layer turns pointer events
// into element events.

#include <algorithm>
#include <set>
#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class PointerPhase { DOWN, MOVE, UP };

struct PointerInput {
  PointerPhase phase = PointerPhase::DOWN;
  Vector2 position;  // pixels
  int pointerId = 0;
};

enum class Key { SPACE, MINUS, EQUALS, LEFT, RIGHT, UP, DOWN, ESCAPE, RETURN, BACKSPACE, TAB, F1, F2, F3, F12, C };

class Input {
 public:
  // Backend side: queued for the frame that runs next.
  void PushPointer(PointerInput event) { _pointerEvents.push_back(event); }
  void SetKey(Key key, bool down);

  // Game side.
  const std::vector<PointerInput>& PointerEvents() const { return _pointerEvents; }
  bool GetKey(Key key) const { return _held.count(key) != 0; }
  // True only in the frame in which the key went down.
  bool GetKeyDown(Key key) const { return _pressedThisFrame.count(key) != 0; }

  // The horizontal axis in -1..1 from the left and right arrow keys, eased towards the keys held
  // (AXIS_SENSITIVITY per second, back to 0 at AXIS_GRAVITY; a reversal restarts from 0), so a
  // tap moves it a little and a held key sweeps it to the end.
  float GetAxisHorizontal() const { return _horizontalAxis; }
  // Backend side, once per frame with the frame's unscaled seconds.
  void StepAxes(float seconds);
  static constexpr float AXIS_SENSITIVITY = 3;
  static constexpr float AXIS_GRAVITY = 3;

  // The engine calls this at the end of each frame.
  void EndFrame() {
    _pointerEvents.clear();
    _pressedThisFrame.clear();
  }

 private:
  std::vector<PointerInput> _pointerEvents;
  std::set<Key> _held;
  std::set<Key> _pressedThisFrame;
  float _horizontalAxis = 0;
};

inline void Input::SetKey(Key key, bool down) {
  if (down) {
    if (_held.insert(key).second) _pressedThisFrame.insert(key);
  } else {
    _held.erase(key);
  }
}

inline void Input::StepAxes(float seconds) {
  if (!(seconds > 0)) return;
  const float target = (GetKey(Key::RIGHT) ? 1.0f : 0.0f) - (GetKey(Key::LEFT) ? 1.0f : 0.0f);
  if (target != 0 && _horizontalAxis * target < 0) _horizontalAxis = 0;
  const float rate = target != 0 ? AXIS_SENSITIVITY : AXIS_GRAVITY;
  const float step = rate * seconds;
  _horizontalAxis = _horizontalAxis < target ? std::min(_horizontalAxis + step, target)
                                             : std::max(_horizontalAxis - step, target);
}

}  // namespace engine
