/*
 * Translates SDL events one at a time: pointer events and key changes go to the engine's Input,
 * focus and pause to the engine itself, and a resize is only noted until the caller takes it.
 * Between events the pump remembers the held mouse button, the fingers that are down and whether
 * the window is minimised, so a MOVE or UP goes out only for a pointer whose DOWN went out before.
 * Positions turn from SDL's top-left origin to lower-left pixels on the way.
 */
#include "engine/desktop/input_pump.h"

#define SDL_MAIN_HANDLED
#include <SDL2/SDL.h>

#include <optional>

#include "engine/core/engine.h"

namespace engine::desktop {

namespace {

// Keycodes follow the keyboard layout, not the key's place on the board. A key without a case
// gives nullopt, which Handle drops, so a new key has to be added here before the game can see it.
std::optional<Key> KeyOf(SDL_Keycode code) {
  switch (code) {
    case SDLK_SPACE: return Key::SPACE;
    case SDLK_MINUS: return Key::MINUS;
    case SDLK_EQUALS: return Key::EQUALS;
    case SDLK_LEFT: return Key::LEFT;
    case SDLK_RIGHT: return Key::RIGHT;
    case SDLK_UP: return Key::UP;
    case SDLK_DOWN: return Key::DOWN;
    case SDLK_ESCAPE: return Key::ESCAPE;
    case SDLK_RETURN: return Key::RETURN;
    case SDLK_BACKSPACE: return Key::BACKSPACE;
    case SDLK_TAB: return Key::TAB;
    case SDLK_F1: return Key::F1;
    case SDLK_F2: return Key::F2;
    case SDLK_F3: return Key::F3;
    case SDLK_F12: return Key::F12;
    case SDLK_c: return Key::C;
    default: return std::nullopt;
  }
}

}  // namespace

// SDL gives mouse positions in screen points from the top, so y is scaled first and then taken
// from the height in pixels: at 600 pixels high and 2 pixels per point, y = 20 becomes 600 - 40 =
// 560.
Vector2 InputPump::MouseToPixels(int x, int y, const Surface& surface) const {
  return {static_cast<float>(x) * surface.pixelsPerPoint.x,
          static_cast<float>(surface.pixelHeight) - static_cast<float>(y) * surface.pixelsPerPoint.y};
}

// Only a down event adds a finger, and it stays in the map until Handle erases it on its UP. With
// ids 0 and 2 taken, the next finger gets 1.
int InputPump::TouchId(std::int64_t finger, bool down) {
  auto found = _fingers.find(finger);
  if (found != _fingers.end()) return found->second;
  if (!down) return -2;  // a finger we never saw go down
  auto taken = [this](int candidate) {
    for (const auto& [other, otherId] : _fingers)
      if (otherId == candidate) return true;
    return false;
  };
  int id = 0;
  while (taken(id)) ++id;
  _fingers[finger] = id;
  return id;
}

bool InputPump::TakeResize() {
  const bool resized = _resized;
  _resized = false;
  return resized;
}

bool InputPump::Handle(const SDL_Event& event, Engine& engine, const Surface& surface) {
  Input& input = engine.GetInput();
  switch (event.type) {
    case SDL_QUIT: return false;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // SDL resends KEYDOWN while a key is held; only the first one is passed on.
      if (event.key.repeat) break;
      if (const std::optional<Key> key = KeyOf(event.key.keysym.sym)) input.SetKey(*key, event.type == SDL_KEYDOWN);
      break;
    // Touches also arrive as mouse events marked with the touch id; those are taken as touches only.
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      _mouseDown = true;
      input.PushPointer({PointerPhase::DOWN, MouseToPixels(event.button.x, event.button.y, surface), MOUSE_POINTER_ID});
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !_mouseDown) break;
      _mouseDown = false;
      input.PushPointer({PointerPhase::UP, MouseToPixels(event.button.x, event.button.y, surface), MOUSE_POINTER_ID});
      break;
    case SDL_MOUSEMOTION:
      // Hovering is not tracked by the UI: only drags are passed on.
      if (event.motion.which == SDL_TOUCH_MOUSEID || !_mouseDown) break;
      input.PushPointer({PointerPhase::MOVE, MouseToPixels(event.motion.x, event.motion.y, surface), MOUSE_POINTER_ID});
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const bool down = event.type == SDL_FINGERDOWN;
      const int id = TouchId(event.tfinger.fingerId, down);
      if (id < 0) break;
      // Finger positions are fractions of the window from 0 to 1, so the pixel size alone scales
      // them and pixelsPerPoint plays no part.
      const Vector2 pixels{event.tfinger.x * static_cast<float>(surface.pixelWidth),
                           (1 - event.tfinger.y) * static_cast<float>(surface.pixelHeight)};
      const PointerPhase phase = down ? PointerPhase::DOWN : event.type == SDL_FINGERUP ? PointerPhase::UP : PointerPhase::MOVE;
      input.PushPointer({phase, pixels, id});
      // Erased only after the UP has gone out under this id; a finger left in the map would keep
      // its id taken.
      if (phase == PointerPhase::UP) _fingers.erase(event.tfinger.fingerId);
      break;
    }
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: _resized = true; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: engine.SetApplicationFocused(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: engine.SetApplicationFocused(false); break;
        case SDL_WINDOWEVENT_MINIMIZED:
          _minimized = true;
          engine.SetApplicationPaused(true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
          // Also sent when a maximised window is restored, which never paused.
          if (_minimized) engine.SetApplicationPaused(false);
          _minimized = false;
          break;
        default: break;
      }
      break;
    default: break;
  }
  return true;
}

void ApplyScreenSize(Engine& engine, int pixelWidth, int pixelHeight) {
  AppInfo& app = engine.App();
  app.screenWidth = pixelWidth;
  app.screenHeight = pixelHeight;
  app.safeArea = {0, 0, static_cast<float>(pixelWidth), static_cast<float>(pixelHeight)};
}

}  // namespace engine::desktop
