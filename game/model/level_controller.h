#pragma once
// The level bar: fills by itself in steps of game time, ever more slowly as the player's level
// rises; a full bar waits for IncLevel. The fill is not saved: each run starts the bar at 0.

#include "engine/core/callback.h"
#include "engine/core/event.h"

namespace org::vandrel::corvath {

class LevelController {
 public:
  static constexpr float STEP_DELAY = 0.1f;   // seconds of game time between steps
  static constexpr float STEP_FILL = 0.005f;  // fill per step at speed factor 1

  // Created on first use; its steps run from then on, across scene loads.
  static LevelController& Instance();

  LevelController();
  float Progress() const { return _levelProgress; }
  // Levels the player up (saved, announced), empties the bar and starts filling again.
  void IncLevel();

  engine::Sink<float> OnUpdateLevelProgress() { return _onUpdateLevelProgress.AsSink(); }

 private:
  void RefreshKoef();
  void IncProgress();
  void ScheduleStep();

  float _levelProgress = 0;
  float _koefIncLevelSpeed = 1;
  engine::Action _step;
  engine::Event<float> _onUpdateLevelProgress;
};

}  // namespace org::vandrel::corvath
