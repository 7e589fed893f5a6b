/*
 * Shows or hides the extra soldier and its labels by comparing the player's level with the
 * authored one, at start and again on each level update. The first refresh that finds the level
 * reached also ends the subscription.
 */
#include "game/army/user_unit_spawner.h"

#include <string>

#include "engine/core/transform.h"

using org::vandrel::pellmoor::controllers::UpdateUserType;
using org::vandrel::pellmoor::controllers::UserDataController;
using org::vandrel::pellmoor::models::UserData;

namespace {
void ShowLabel(const engine::Handle<engine::ui::Text>& label, bool shown) {
  if (label) label->Owner().SetActive(shown);
}
}  // namespace

void UserUnitSpawner::Start() {
  UserDataController::Instance().OnUpdateUser().Subscribe(Listener());
  // Set before Refresh, which may unsubscribe at once; with the flag still false, Unsubscribe
  // would return early and leave the listener attached.
  _subscribed = true;
  Refresh();
}

void UserUnitSpawner::Refresh() {
  // The authored level itself unlocks: with 5, a player at 4 is locked and one at 5 is not.
  const bool locked = UserDataController::Instance().Level() < _settings.level;
  ShowLabel(_settings.levelNumberText, locked);
  ShowLabel(_settings.levelText, locked);
  if (_settings.levelNumberText) _settings.levelNumberText->SetText(std::to_string(_settings.level));
  if (engine::GameObject* unit = _settings.unit.Get()) {
    unit->GetTransform().SetPosition(GetTransform().Position());
    unit->SetActive(!locked);
  }
  // The soldier stays for good: later level changes no longer concern it.
  if (!locked) Unsubscribe();
}

void UserUnitSpawner::OnUpdateUser(const UserData& /*data*/, UpdateUserType kind) {
  if (kind == UpdateUserType::LEVEL) Refresh();
}

void UserUnitSpawner::OnDestroy() { Unsubscribe(); }

// Subscribing and unsubscribing both build their callback here, so the two bind the same object
// and method.
engine::Callback<void(const UserData&, UpdateUserType)> UserUnitSpawner::Listener() {
  return engine::Callback<void(const UserData&, UpdateUserType)>::Bind(this, &UserUnitSpawner::OnUpdateUser);
}

void UserUnitSpawner::Unsubscribe() {
  if (!_subscribed) return;
  _subscribed = false;
  UserDataController::Instance().OnUpdateUser().Unsubscribe(Listener());
}
