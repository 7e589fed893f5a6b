#pragma once
// An SDL window with an OpenGL 3.3 core context (libepoxy resolves the GL entry points), sized in
// screen points and drawn in pixels, so high-density displays get their full resolution.

#include <memory>
#include <string>

#include "engine/core/math.h"

struct SDL_Window;

namespace engine::desktop {

struct WindowOptions {
  std::string title = "Corvath";
  int width = 1280, height = 720;  // screen points
  bool resizable = true;
  bool hidden = false;  // for tests and benchmarks that only read the picture back
  bool vsync = true;
};

class SdlWindow {
 public:
  // Null, with `error` saying why, when there is no video driver or no OpenGL 3.3 core context.
  static std::unique_ptr<SdlWindow> Open(const WindowOptions& options, std::string& error);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  SDL_Window* Handle() const { return _window; }
  // The drawable area in pixels.
  int PixelWidth() const;
  int PixelHeight() const;
  // Pixels per screen point along each axis (2 on a typical high-density display).
  Vector2 PixelsPerPoint() const;
  void Swap();

 private:
  SdlWindow() = default;

  SDL_Window* _window = nullptr;
  void* _context = nullptr;
};

// True when a real display can be opened (not SDL's offscreen or dummy drivers).
bool DisplayAvailable();

}  // namespace engine::desktop
