/*
 * Turns the army level into soldiers standing on a circle. Init subscribes Refresh2 to the level's
 * parameter and runs it once; each later update picks a template name for every filled slot,
 * replaces a soldier whose name differs and places the slot again. Slots hold handles, so a
 * soldier destroyed elsewhere reads as null and is created anew at the next refresh.
 */
#include "game/army/players_spawner.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "framework/core/log.h"
#include "game/model/param_data.h"
#include "game/model/params_controller.h"

using org::vandrel::corvath::ParamsController;
using org::vandrel::framework::Log;

void PlayersSpawner::Init(float radius) {
  _players = {};
  _stepAngle = STEP_ANGLE;
  // A second Init must not leave two subscriptions behind.
  if (_param) _param->OnUpdate().Unsubscribe(engine::Action::Bind(this, &PlayersSpawner::Refresh2));
  _param = ParamsController::Instance().GetParam(ParamsController::PARAM_ARMY);
  if (_param) _param->OnUpdate().Subscribe(engine::Action::Bind(this, &PlayersSpawner::Refresh2));
  // Set before the refresh, which places soldiers by it.
  _radius = radius;
  Refresh2();
}

// The pointers lead into _soldierTemplates and hold only while that vector is unchanged. Slots the
// level does not reach stay null.
std::array<const std::string*, PlayersSpawner::MAX_UNITS_COUNT> PlayersSpawner::ChooseTemplates(int level) const {
  std::array<const std::string*, MAX_UNITS_COUNT> chosen{};
  const int last = static_cast<int>(_soldierTemplates.size()) - 1;
  if (last < 0) return chosen;
  // At level 17 with two templates, i from 0 to 14 gives every slot tier 0, then 15 and 16 raise
  // slots 0 and 1 to tier 1.
  for (int i = 0; i < level; ++i)
    chosen[i % MAX_UNITS_COUNT] = &_soldierTemplates[std::clamp(i / MAX_UNITS_COUNT, 0, last)];
  return chosen;
}

void PlayersSpawner::Refresh2() {
  const int level = _param ? _param->Level() : 0;
  if (level <= 0) return;
  if (_soldierTemplates.empty()) {
    Log::E("PlayersSpawner.Refresh2", "no soldier templates on " + Owner().Path());
    return;
  }
  const std::array<const std::string*, MAX_UNITS_COUNT> chosen = ChooseTemplates(level);
  // The first `count` entries are the ones ChooseTemplates has filled, so the loop can dereference
  // them.
  const int count = std::min(level, MAX_UNITS_COUNT);
  for (int i = 0; i < count; ++i) {
    const std::string& name = *chosen[i];
    engine::GameObject* soldier = _players[i].Get();
    if (!soldier || soldier->Name() != name) {
      if (soldier) soldier->Destroy();
      soldier = GetEngine().GetTemplates().Instantiate(name, &Owner());
      _players[i] = soldier;
      if (!soldier) continue;  // the unknown template was reported by the engine
      // The name records which template the soldier came from; without it the next refresh could
      // take the soldier for a wrong one and replace it.
      soldier->SetName(name);
    }
    Place(*soldier, i);
  }
}

void PlayersSpawner::Place(engine::GameObject& soldier, int slot) {
  // Slot 5 stands at 5 · 24 = 120 degrees, which at radius 2 is about (-1, 0, 1.73).
  const float angle = _stepAngle * static_cast<float>(slot) * engine::DEG_TO_RAD;
  engine::Transform& transform = soldier.GetTransform();
  transform.SetPosition({_radius * std::cos(angle), 0, _radius * std::sin(angle)});
  // Turned after the move, since the direction depends on where the soldier stands.
  transform.LookAt(GetTransform().Position());
}

engine::GameObject* PlayersSpawner::Player(int index) const {
  if (index < 0 || index >= MAX_UNITS_COUNT) return nullptr;
  return _players[index].Get();
}

void PlayersSpawner::OnDestroy() {
  if (_param) _param->OnUpdate().Unsubscribe(engine::Action::Bind(this, &PlayersSpawner::Refresh2));
}
