/*
 * Sets up window, render device and sound in that order, then steps the engine until the window
 * closes or a quit is requested. Input is pumped from inside each step through the begin-frame
 * callback, which shares the loop's local variables. Teardown runs the other way, because the
 * device draws through the window's context.
 */
#include "engine/desktop/run_windowed.h"

#define SDL_MAIN_HANDLED
#include <SDL2/SDL.h>

#include <memory>

#include "engine/core/callback.h"
#include "engine/core/engine.h"
#include "engine/desktop/input_pump.h"
#include "engine/desktop/screenshot.h"
#include "engine/desktop/sdl_audio_device.h"
#include "engine/gl/gl_render_device.h"
#include "engine/render/graphics.h"

namespace engine::desktop {

int RunWindowed(Engine& engine, const WindowSettings& settings) {
  std::string error;
  std::unique_ptr<SdlWindow> window =
      SdlWindow::Open({.title = settings.title, .width = settings.width, .height = settings.height, .vsync = settings.vsync}, error);
  if (!window) {
    engine.Log().Error("RunWindowed: " + error);
    return 1;
  }
  auto owned = std::make_unique<gl::GlRenderDevice>(gl::GlRenderDevice::Def{.msaaSamples = settings.msaaSamples});
  gl::GlRenderDevice& device = *owned;
  // The hook holds a reference to the local window, so the device has to be gone before this
  // function returns.
  device.SetPresentHook([&window] { window->Swap(); });
  // Render target and UI screen are set together from the same pixel size; changing one alone
  // would lay the UI out for another area than the one drawn.
  auto fitToWindow = [&] {
    device.SetTargetSize(window->PixelWidth(), window->PixelHeight());
    ApplyScreenSize(engine, window->PixelWidth(), window->PixelHeight());
  };
  fitToWindow();
  render::Graphics::SetDevice(std::move(owned));
  const SdlAudioSession sound(engine);

  InputPump pump;
  bool closed = false;
  // Events are read at the start of each frame, after the frame-rate wait, so they are fresh.
  const Callback<void()> beginFrame([&] {
    const InputPump::Surface surface{window->PixelWidth(), window->PixelHeight(), window->PixelsPerPoint()};
    SDL_Event event;
    // The queue is drained even after a close request, and the frame under way still finishes: the
    // loop looks at `closed` only between steps.
    while (SDL_PollEvent(&event))
      if (!pump.Handle(event, engine, surface)) closed = true;
    if (pump.TakeResize()) fitToWindow();
    // A minimised window shows nothing and may not wait for the display: idle instead of spinning.
    if (SDL_GetWindowFlags(window->Handle()) & SDL_WINDOW_MINIMIZED) SDL_Delay(50);
    engine.GetInput().StepAxes(engine.GetTime().UnscaledDeltaTime());
  });
  engine.OnBeginFrame().Subscribe(beginFrame);
  if (settings.onStart) settings.onStart();
  int exitCode = 0;
  while (!closed && !engine.QuitRequested()) {
    engine.StepRealTime();
    // Checked after the step, so that a frame can have been presented. One attempt is made: a
    // failed save turns the exit code to 1 and the run still ends.
    if (!settings.screenshotPath.empty() && engine.GetTime().UnscaledTime() >= settings.screenshotAfterSeconds &&
        (!settings.screenshotWhen || settings.screenshotWhen())) {
      if (std::string shotError; !SaveScreenshot(device, settings.screenshotPath, shotError)) {
        engine.Log().Error("RunWindowed: screenshot: " + shotError);
        exitCode = 1;
      }
      engine.RequestQuit();
    }
  }
  // The callback refers to locals of this function and must not be called once they are gone.
  engine.OnBeginFrame().Unsubscribe(beginFrame);
  // The device's GL objects go while the context still stands.
  render::Graphics::SetDevice(nullptr);
  return exitCode;
}

}  // namespace engine::desktop
