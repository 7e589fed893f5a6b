#pragma once
// SDL events into the engine: mouse and touch become pointer events in pixels (lower-left origin),
// keys go to the input's held and pressed sets, window events become size, pause and focus changes.

#include <cstdint>
#include <map>

#include "engine/core/math.h"

union SDL_Event;

namespace engine {
class Engine;
}

namespace engine::desktop {

// The mouse's pointer id; touches take 0, 1, … in the order they go down (the lowest free one).
inline constexpr int MOUSE_POINTER_ID = -1;

class InputPump {
 public:
  // Where the window is: its drawable size in pixels and pixels per screen point.
  struct Surface {
    int pixelWidth = 0, pixelHeight = 0;
    Vector2 pixelsPerPoint{1, 1};
  };

  // Hands one event to `engine`; false when it asks to close the window. A resize is reported
  // through TakeResize rather than applied here, because the drawable size is the window's.
  bool Handle(const SDL_Event& event, Engine& engine, const Surface& surface);
  // True once after the window changed size.
  bool TakeResize();

 private:
  Vector2 MouseToPixels(int x, int y, const Surface& surface) const;
  int TouchId(std::int64_t finger, bool down);

  bool _mouseDown = false;
  bool _resized = false;
  bool _minimized = false;
  std::map<std::int64_t, int> _fingers;
};

// Writes the drawable size into the engine's application facts, the screen the UI lays out on.
void ApplyScreenSize(Engine& engine, int pixelWidth, int pixelHeight);

}  // namespace engine::desktop
