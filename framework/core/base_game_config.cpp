/*
 * Keeps the debug switch in the engine run's own state, so a new engine begins with it off.
 */
#include "framework/core/base_game_config.h"

#include "engine/core/run_singleton.h"

namespace {

struct DebugSwitch {
  bool isDebug = false;
};

}  // namespace

bool BaseGameConfig::IsDebug() {
  if (!engine::Engine::HasCurrent()) return false;
  // Existing() creates nothing; null means never set.
  const DebugSwitch* state = engine::RunSingleton<DebugSwitch>::Existing();
  return state && state->isDebug;
}

void BaseGameConfig::SetDebug(bool isDebug) {
  if (!engine::Engine::HasCurrent()) return;
  engine::RunSingleton<DebugSwitch>::Instance().isDebug = isDebug;
}
