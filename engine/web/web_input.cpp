/*
 * Translates page events into calls on the engine's Input, dropping those that belong to no drag,
 * touch or known key. Mouse and Touch both send positions through CssToPixels. The down flag and
 * the touch map carry state between calls, so a move or release whose press was not seen sends
 * nothing.
 */
#include "engine/web/web_input.h"

#include <utility>

namespace engine::web {

Vector2 CssToPixels(double cssX, double cssY, const Surface& surface) {
  // A canvas with no laid-out size would divide by zero, so its scale falls back to 1.
  const double toX = surface.cssWidth > 0 ? surface.pixelWidth / surface.cssWidth : 1;
  const double toY = surface.cssHeight > 0 ? surface.pixelHeight / surface.cssHeight : 1;
  return {static_cast<float>(cssX * toX), static_cast<float>(surface.pixelHeight - cssY * toY)};
}

std::optional<engine::Key> KeyOfCode(std::string_view code) {
  static constexpr std::pair<std::string_view, engine::Key> KEYS[] = {
      {"Space", Key::SPACE},   {"Minus", Key::MINUS},         {"Equal", Key::EQUALS},  {"ArrowLeft", Key::LEFT},
      {"ArrowRight", Key::RIGHT}, {"ArrowUp", Key::UP},       {"ArrowDown", Key::DOWN}, {"Escape", Key::ESCAPE},
      {"Enter", Key::RETURN},  {"NumpadEnter", Key::RETURN},  {"Backspace", Key::BACKSPACE}, {"Tab", Key::TAB},
      {"F1", Key::F1},         {"F2", Key::F2},               {"F3", Key::F3},         {"F12", Key::F12},
      {"KeyC", Key::C}};
  for (const auto& [name, key] : KEYS)
    if (name == code) return key;
  return std::nullopt;
}

void WebInput::Mouse(PointerPhase phase, int button, double cssX, double cssY, const Surface& surface) {
  // A move is judged by the down flag alone, since browsers report button 0 on moves even when
  // nothing is pressed.
  if (phase == PointerPhase::MOVE ? !_mouseDown : button != 0) return;
  if (phase == PointerPhase::UP && !_mouseDown) return;
  _mouseDown = phase != PointerPhase::UP;
  _input.PushPointer({phase, CssToPixels(cssX, cssY, surface), MOUSE_POINTER_ID});
}

int WebInput::TouchId(std::int64_t identifier, bool start) {
  // A finger keeps its id until it ends or is cancelled, even if its start is reported twice.
  if (auto found = _touches.find(identifier); found != _touches.end()) return found->second;
  // Touch drops negative ids; this one also differs from MOUSE_POINTER_ID, which is -1.
  if (!start) return -2;  // a touch we never saw start
  auto taken = [this](int candidate) {
    for (const auto& [other, otherId] : _touches)
      if (otherId == candidate) return true;
    return false;
  };
  // Counts up to the first unused id: with 0 and 2 taken the result is 1. The map is finite, so
  // the search ends.
  int id = 0;
  while (taken(id)) ++id;
  _touches[identifier] = id;
  return id;
}

void WebInput::Touch(TouchPhase phase, std::int64_t identifier, double cssX, double cssY, const Surface& surface) {
  const int id = TouchId(identifier, phase == TouchPhase::START);
  if (id < 0) return;
  switch (phase) {
    case TouchPhase::START: _input.PushPointer({PointerPhase::DOWN, CssToPixels(cssX, cssY, surface), id}); break;
    case TouchPhase::MOVE: _input.PushPointer({PointerPhase::MOVE, CssToPixels(cssX, cssY, surface), id}); break;
    case TouchPhase::END: _input.PushPointer({PointerPhase::UP, CssToPixels(cssX, cssY, surface), id}); break;
    case TouchPhase::CANCEL: _input.PushPointer({PointerPhase::UP, {-1, -1}, id}); break;
  }
  // Frees the id for the next finger, after the event above has used it.
  if (phase == TouchPhase::END || phase == TouchPhase::CANCEL) _touches.erase(identifier);
}

void WebInput::Key(std::string_view code, bool down, bool repeat) {
  if (repeat) return;
  if (const std::optional<engine::Key> key = KeyOfCode(code)) _input.SetKey(*key, down);
}

}  // namespace engine::web
