#pragma once
// The page's input into the engine, after the browser glue has read it off its events: mouse and
// touch positions in CSS pixels from the canvas's top-left corner become pointer events in drawable
// pixels (lower-left origin), key codes ("ArrowLeft", "Space", …) go to the input's held and pressed
// sets. Knows nothing of Emscripten, so it is tested natively.

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>

#include "engine/core/input.h"
#include "engine/core/math.h"

namespace engine::web {

// The mouse's pointer id; touches take 0, 1, … in the order they go down (the lowest free one).
inline constexpr int MOUSE_POINTER_ID = -1;

// The canvas as laid out (CSS pixels) and as drawn (its drawing buffer's pixels).
struct Surface {
  double cssWidth = 0, cssHeight = 0;
  int pixelWidth = 0, pixelHeight = 0;
};

enum class TouchPhase { START, MOVE, END, CANCEL };

class WebInput {
 public:
  explicit WebInput(Input& input) : _input(input) {}

  // Only the main button is passed on, and only drags: the UI does not track hovering.
  void Mouse(PointerPhase phase, int button, double cssX, double cssY, const Surface& surface);
  // One changed touch, by the browser's identifier. A cancelled touch ends outside the surface,
  // so it clicks nothing.
  void Touch(TouchPhase phase, std::int64_t identifier, double cssX, double cssY, const Surface& surface);
  // A key by its code; repeats are dropped, unknown codes ignored.
  void Key(std::string_view code, bool down, bool repeat);

 private:
  int TouchId(std::int64_t identifier, bool start);

  Input& _input;
  bool _mouseDown = false;
  std::map<std::int64_t, int> _touches;
};

// Where a point given in CSS pixels from the canvas's top-left lands on the drawing buffer.
Vector2 CssToPixels(double cssX, double cssY, const Surface& surface);
std::optional<engine::Key> KeyOfCode(std::string_view code);

}  // namespace engine::web
