/*
 * Holds the configuration in a per-run singleton, so reads through Data and edits through
 * EditablePlayer reach the same object, with blank data standing in until one is installed.
 */
#include "game/model/game_config.h"

#include "engine/core/run_singleton.h"
#include "framework/core/log.h"

namespace {

struct Installed {
  std::shared_ptr<GameConfigData> data;
  GameConfigData empty;  // read (and edited) before SetData
};

// Null when no engine runs: there is no run to keep anything for.
GameConfigData* RunData() {
  if (!engine::Engine::HasCurrent()) return nullptr;
  Installed& installed = engine::RunSingleton<Installed>::Instance();
  return installed.data ? installed.data.get() : &installed.empty;
}

}  // namespace

void GameConfig::SetData(std::shared_ptr<GameConfigData> data) {
  if (!data) {
    org::vandrel::framework::Log::E("GameConfig.SetData", "no configuration given");
    return;
  }
  if (!engine::Engine::HasCurrent()) return;
  engine::RunSingleton<Installed>::Instance().data = std::move(data);
}

PlayerConfig* GameConfig::EditablePlayer() {
  GameConfigData* data = RunData();
  // Points into the object in use now; a later SetData installs another one, and edits through an
  // older pointer no longer show.
  return data ? &data->Player : nullptr;
}

const GameConfigData& GameConfig::Data() {
  static const GameConfigData defaults;
  const GameConfigData* data = RunData();
  return data ? *data : defaults;
}
