#pragma once
// The frame-time and memory overlay: one for the run (a later copy destroys its object), it
// smooths the frame's game time and shows it with the frames per second, and the process's memory
// in megabytes, in red in the top-left corner over everything. The labels are its own UI root's,
// in pixels.

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/text.h"
#include "framework/core/tick.h"

namespace org::vandrel::framework::debug {

class FPSManager final : public engine::Component, public ITick {
 public:
  static constexpr int TARGET_FRAME_RATE = 60;
  static constexpr float SMOOTHING = 0.1f;
  // Pixels between the two lines' tops.
  static constexpr float LINE_STEP = 40;

  // The live overlay; null when none exists in this run.
  static FPSManager* Instance() { return instance.Get(); }

  float deltaTime = 0;  // smoothed frame time, seconds
  bool showFPS = true;
  std::int64_t koef = 1048576;  // bytes per megabyte shown

  // What the labels show (empty while hidden).
  const std::string& FrameText() const { return _frameText; }
  const std::string& MemoryText() const { return _memoryText; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Tick() override;

 private:
  void Draw();

  static engine::Handle<FPSManager> instance;

  engine::Handle<engine::ui::Text> _frameLabel;
  engine::Handle<engine::ui::Text> _memoryLabel;
  std::string _frameText;
  std::string _memoryText;
  bool _registered = false;
};

}  // namespace org::vandrel::framework::debug
