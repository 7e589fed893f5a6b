/*
 * Opens an SDL window together with its OpenGL context and undoes both in the destructor, along
 * with the video subsystem start they rest on. Sizes are asked from SDL on each call rather than
 * stored, so they follow a resize. DisplayAvailable starts the subsystem only to look at the
 * chosen driver and stops it again.
 */
#include "engine/desktop/sdl_window.h"

#define SDL_MAIN_HANDLED
#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <cstring>

namespace engine::desktop {

namespace {

// SDL counts its subsystem starts, so every window and every probe balances its own.
bool StartVideo(std::string& error) {
  // SDL_MAIN_HANDLED keeps SDL from supplying its own main, so SDL has to be told that setup is
  // done before its first init.
  SDL_SetMainReady();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
  error = std::string("no video driver: ") + SDL_GetError();
  return false;
}

bool IsVirtualDriver(const char* driver) {
  return !driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowOptions& options, std::string& error) {
  if (!StartVideo(error)) return nullptr;
  // From here on the object owns the subsystem start: every early return below destroys it, and
  // the destructor releases just what was made so far.
  std::unique_ptr<SdlWindow> window(new SdlWindow());
  // SDL reads these attributes when it creates the window and the context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // Anti-aliasing happens in the device's own multisampled target, which every driver offers,
  // so the window itself asks for no multisampled visual.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  window->_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     options.width, options.height, flags);
  if (!window->_window) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  window->_context = SDL_GL_CreateContext(window->_window);
  if (!window->_context) {
    error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
    return nullptr;
  }
  // Needs the context that SDL_GL_CreateContext has just made current. The version is ten times
  // major plus minor: 33 is 3.3, and 21 would be reported as 2.1.
  if (epoxy_gl_version() < 33) {
    error = "the OpenGL context is version " + std::to_string(epoxy_gl_version() / 10) + "." +
            std::to_string(epoxy_gl_version() % 10) + ", 3.3 is needed";
    return nullptr;
  }
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  return window;
}

SdlWindow::~SdlWindow() {
  // The context goes before its window, and the subsystem both depend on goes last.
  if (_context) SDL_GL_DeleteContext(_context);
  if (_window) SDL_DestroyWindow(_window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int SdlWindow::PixelWidth() const {
  int width = 0, height = 0;
  SDL_GL_GetDrawableSize(_window, &width, &height);
  return width;
}

int SdlWindow::PixelHeight() const {
  int width = 0, height = 0;
  SDL_GL_GetDrawableSize(_window, &width, &height);
  return height;
}

Vector2 SdlWindow::PixelsPerPoint() const {
  int points = 0, pointsHigh = 0;
  SDL_GetWindowSize(_window, &points, &pointsHigh);
  // A window without a size would divide by zero; it counts as one pixel per point.
  if (points <= 0 || pointsHigh <= 0) return {1, 1};
  return {static_cast<float>(PixelWidth()) / static_cast<float>(points),
          static_cast<float>(PixelHeight()) / static_cast<float>(pointsHigh)};
}

void SdlWindow::Swap() { SDL_GL_SwapWindow(_window); }

bool DisplayAvailable() {
#ifdef __linux__
  // Without either variable SDL would only find its offscreen driver, after noisy attempts.
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return false;
#endif
  std::string error;
  if (!StartVideo(error)) return false;
  // The driver has to be asked for while the subsystem is still up.
  const bool real = !IsVirtualDriver(SDL_GetCurrentVideoDriver());
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return real;
}

}  // namespace engine::desktop
