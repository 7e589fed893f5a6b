#pragma once
// The desktop run: a window, the OpenGL render device installed for the engine, and the frame
// loop in real time until the window closes or the engine is asked to quit.

#include <functional>
#include <string>

#include "engine/desktop/sdl_window.h"

namespace engine {
class Engine;
}

namespace engine::desktop {

struct WindowSettings {
  std::string title = "Corvath";
  int width = 1280, height = 720;  // screen points; the UI works in the resulting pixels
  bool vsync = true;
  int msaaSamples = 4;  // 0 turns anti-aliasing off
  // Runs once the device is installed and before the first frame: build or load the first scene
  // here, so that its buffers are made on the window's device.
  std::function<void()> onStart;
  // When set, the frame shown once this many seconds have run (unscaled: a game paused under a
  // full-screen ad still gets its picture) is saved there as a PNG file, and the run ends.
  std::string screenshotPath;
  double screenshotAfterSeconds = 0;
  // When set, the picture also waits until this says the scene is ready (a loaded machine may take
  // longer to get there than the seconds above allow).
  std::function<bool()> screenshotWhen;
};

// Opens the window, runs frames with Engine::StepRealTime, and returns 0 when the window is closed
// or Engine::RequestQuit was called. Without a window or an OpenGL 3.3 context it logs why and
// returns 1 at once. The engine gets back a headless device before this returns.
int RunWindowed(Engine& engine, const WindowSettings& settings);

}  // namespace engine::desktop
