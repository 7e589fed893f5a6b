/*
 * Fills the level bar through a chain of delayed calls: each step adds to the progress, raises the
 * event and schedules the next, until a full bar ends the chain. IncLevel starts it again from 0,
 * at the speed of the new level.
 */
#include "game/model/level_controller.h"

#include <algorithm>

#include "engine/core/run_singleton.h"
#include "framework/core/log.h"
#include "framework/core/updater.h"
#include "game/model/user_data_controller.h"

namespace org::vandrel::corvath {

using framework::Updater;

LevelController& LevelController::Instance() { return engine::RunSingleton<LevelController>::Instance(); }

LevelController::LevelController() : _step(engine::Action::Bind(this, &LevelController::IncProgress)) {
  ScheduleStep();
  RefreshKoef();
}

void LevelController::RefreshKoef() {
  const float level = static_cast<float>(pellmoor::controllers::UserDataController::Instance().Level());
  // Level 11 gives 1 - 0.1 = 0.9, so 0.0045 per step; from level 105 on the floor of 0.05 holds
  // and the bar keeps moving.
  _koefIncLevelSpeed = std::max(0.05f, 1.0f - level / 110.0f);
}

void LevelController::ScheduleStep() {
  Updater* updater = Updater::Instance();
  if (!updater) {
    framework::Log::E("LevelController.ScheduleStep", "no Updater in the scene; the level bar does not fill");
    return;
  }
  updater->AddDelayedCall(STEP_DELAY, _step, false);
}

void LevelController::IncProgress() {
  _levelProgress = _levelProgress + _koefIncLevelSpeed * STEP_FILL;
  if (_levelProgress < 1) {
    _onUpdateLevelProgress.Raise(_levelProgress);
    ScheduleStep();
    return;
  }
  // The sum can land slightly above 1, so listeners are given exactly 1.
  _onUpdateLevelProgress.Raise(1.0f);
}

void LevelController::IncLevel() {
  pellmoor::controllers::UserDataController::Instance().IncLevel();
  _levelProgress = 0;
  // Drops a step still waiting from a bar that was not yet full, so that a single chain runs.
  if (Updater* updater = Updater::Instance()) updater->RemoveDelayedCall(_step);
  ScheduleStep();
  RefreshKoef();
}

}  // namespace org::vandrel::corvath
