#pragma once
// Raw input of the current frame, filled by the backend (or by tests) before the frame runs:
// pointer events in screen pixels (lower-left origin) and keys. The UI layer turns pointer events
// into element events.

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

enum class Key { SPACE, MINUS, EQUALS, LEFT, RIGHT, UP, DOWN, ESCAPE, RETURN, BACKSPACE, TAB, F1, F2, F3, F12 };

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

  // The engine calls this at the end of each frame.
  void EndFrame() {
    _pointerEvents.clear();
    _pressedThisFrame.clear();
  }

 private:
  std::vector<PointerInput> _pointerEvents;
  std::set<Key> _held;
  std::set<Key> _pressedThisFrame;
};

inline void Input::SetKey(Key key, bool down) {
  if (down) {
    if (_held.insert(key).second) _pressedThisFrame.insert(key);
  } else {
    _held.erase(key);
  }
}

}  // namespace engine
