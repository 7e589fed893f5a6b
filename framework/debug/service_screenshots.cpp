/*
 * Polls two keys each frame and runs a screenshot as delayed steps. RequestScreenshot hides the
 * overlay and waits CAPTURE_DELAY, so that a frame without it can be presented; TakeScreenshot
 * then books the overlay's return, picks a free name, captures and writes the PNG. The delays go
 * through the Updater, and without one the steps run at once.
 */
#include "framework/debug/service_screenshots.h"

#include <string>
#include <system_error>

#include "engine/core/engine.h"
#include "engine/core/file_io.h"
#include "engine/core/input.h"
#include "engine/core/run_singleton.h"
#include "engine/render/graphics.h"
#include "engine/render/image_codec.h"
#include "framework/core/updater.h"
#include "framework/debug/fps_manager.h"

namespace org::vandrel::framework::debug {

namespace {

// The request counter belongs to the run, as every other piece of run-wide state.
struct ScreenshotCounter {
  int number = 100;
};

}  // namespace

// Reads the counter without creating it, so asking before the first request gives 100. It counts
// requests, failed ones too, and has no part in choosing the file name.
int ServiceScreenshots::NumberScreenshot() {
  ScreenshotCounter* counter = engine::RunSingleton<ScreenshotCounter>::Existing();
  return counter ? counter->number : 100;
}

std::optional<std::filesystem::path> ServiceScreenshots::FreePath(const std::filesystem::path& dataFolder, int width,
                                                                  int height) {
  const std::filesystem::path folder =
      dataFolder / "Screenshots" / (std::to_string(width) + "_" + std::to_string(height));
  // The search starts at 101 every time, so a gap is filled first: with 101.png and 103.png in
  // "1280_720" the result is 102.png.
  for (int n = FIRST_NUMBER; n <= LAST_NUMBER; ++n) {
    std::filesystem::path path = folder / (std::to_string(n) + ".png");
    std::error_code error;
    // A name that cannot even be looked at is not taken over either.
    if (!std::filesystem::exists(path, error) && !error) return path;
  }
  return std::nullopt;
}

void ServiceScreenshots::Update() {
  const engine::Input& input = GetEngine().GetInput();
  if (input.GetKeyDown(engine::Key::SPACE)) TogglePause();
  if (input.GetKeyDown(engine::Key::MINUS)) RequestScreenshot();
}

void ServiceScreenshots::OnDestroy() {
  // Both delayed calls are bound to this object, so they are withdrawn before it goes; otherwise
  // the Updater could call into a destroyed component.
  if (Updater* updater = Updater::Instance()) {
    updater->RemoveDelayedCall(engine::Action::Bind(this, &ServiceScreenshots::TakeScreenshot));
    updater->RemoveDelayedCall(engine::Action::Bind(this, &ServiceScreenshots::ShowOverlay));
  }
}

void ServiceScreenshots::TogglePause() {
  engine::Time& time = GetEngine().GetTime();
  // Every scale other than 0 counts as running: 0.5 becomes 0 on the first press and 1 on the
  // next.
  time.SetTimeScale(time.TimeScale() == 0 ? 1.0f : 0.0f);
}

void ServiceScreenshots::RequestScreenshot() {
  GetEngine().Log().Error("Take screenshots");
  // Instance creates the counter at 100 when needed, so the first request makes it 101.
  ++engine::RunSingleton<ScreenshotCounter>::Instance().number;
  SetOverlayShown(false);
  if (Updater* updater = Updater::Instance()) {
    // The wait runs on unscaled time, so a screenshot also works while TogglePause holds the game
    // at scale 0.
    updater->AddDelayedCall(CAPTURE_DELAY, engine::Action::Bind(this, &ServiceScreenshots::TakeScreenshot), true);
  } else {
    TakeScreenshot();
  }
}

void ServiceScreenshots::TakeScreenshot() {
  // The overlay's return is booked before anything can fail, so the early returns below cannot
  // leave it hidden.
  if (Updater* updater = Updater::Instance()) {
    updater->AddDelayedCall(CAPTURE_DELAY, engine::Action::Bind(this, &ServiceScreenshots::ShowOverlay), true);
  } else {
    ShowOverlay();
  }
  engine::Engine& engine = GetEngine();
  const engine::AppInfo& app = engine.App();
  const std::optional<std::filesystem::path> path = FreePath(engine.PersistentDataPath(), app.screenWidth, app.screenHeight);
  if (!path) {
    engine.Log().Error("ServiceScreenshots: every screenshot name for this screen size is taken");
    return;
  }
  engine.Log().Error(path->string());
  std::optional<engine::render::Texture> picture =
      _capture ? _capture() : engine::render::Graphics::Device().CapturePresentedFrame();
  if (!picture) {
    engine.Log().Error("ServiceScreenshots: this display gives no picture");
    return;
  }
  const engine::Result<bool> written = engine::WriteFileAtomically(*path, engine::render::EncodePng(*picture));
  if (!written) engine.Log().Error("ServiceScreenshots: " + written.Error());
}

void ServiceScreenshots::ShowOverlay() { SetOverlayShown(true); }

void ServiceScreenshots::SetOverlayShown(bool shown) {
  // The overlay is looked up again whenever the handle is empty, so one made later is still found.
  // With none, nothing happens.
  if (!_fpsManager) _fpsManager = FPSManager::Instance();
  if (FPSManager* overlay = _fpsManager.Get()) overlay->showFPS = shown;
}

}  // namespace org::vandrel::framework::debug
