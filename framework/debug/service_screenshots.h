#pragma once
// Keyboard tools for desktop runs: Space pauses and resumes the game (time scale 0 and 1), Minus
// takes a screenshot without the frame-time overlay. Screenshots go to the data folder, under
// "Screenshots/<width>_<height>/<n>.png" with n the first free number from 101 to 199, and never
// overwrite a file: with all 99 taken the request is logged and nothing is written.

#include <filesystem>
#include <functional>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/texture.h"

namespace org::vandrel::framework::debug {

class FPSManager;

class ServiceScreenshots final : public engine::Component {
 public:
  static constexpr int FIRST_NUMBER = 101;
  static constexpr int LAST_NUMBER = 199;
  static constexpr float CAPTURE_DELAY = 0.1f;  // unscaled: the frame without the overlay is shown

  // Screenshot requests in this run, from 100.
  static int NumberScreenshot();

  // The first free screenshot path for a screen of `width` × `height` pixels; none when all are taken.
  static std::optional<std::filesystem::path> FreePath(const std::filesystem::path& dataFolder, int width, int height);

  // What the screenshot captures: the render device's last presented frame unless set otherwise.
  using Capture = std::function<std::optional<engine::render::Texture>()>;
  void SetCapture(Capture capture) { _capture = std::move(capture); }

  void Update() override;
  void OnDestroy() override;

  // As the keys do.
  void TogglePause();
  void RequestScreenshot();

 private:
  void TakeScreenshot();
  void ShowOverlay();
  void SetOverlayShown(bool shown);

  engine::Handle<FPSManager> _fpsManager;
  Capture _capture;
};

}  // namespace org::vandrel::framework::debug
