/*
 * Connects the debug buttons to the game's controllers and shows or hides the two panels. Start()
 * fills the stage label, subscribes the clicks and closes both panels; after that the clicks drive
 * the menu. Update() looks for a soldier until it has placed one overlay. A reset clears the
 * controllers and the stored data first and loads the scene afterwards.
 */
#include "game/screens/debug_menu.h"

#include <string>
#include <utility>

#include "engine/core/engine.h"
#include "framework/scene/scene_loader.h"
#include "framework/services/service_save_data.h"
#include "game/army/unit.h"
#include "game/model/level_controller.h"
#include "game/model/locations_controller.h"
#include "game/model/offline_earnings.h"
#include "game/model/params_controller.h"
#include "game/model/user_data_controller.h"
#include "game/screens/debug_menu_template.h"

namespace org::vandrel::pellmoor::menus {

namespace {

using controllers::UserDataController;

// Flips the object's own active flag, so whether a panel is open is kept by its object and not in
// this menu.
void Toggle(engine::Component* view) {
  if (view) view->Owner().SetActive(!view->Owner().ActiveSelf());
}

void HideView(engine::Component* view) {
  if (view) view->Owner().SetActive(false);
}

template <class Menu>
void BindClick(const engine::Handle<engine::ui::Button>& button, Menu* menu, void (Menu::*method)()) {
  // A button left out of the Def is skipped, so a menu built without it still starts.
  if (button) button->OnClick().Subscribe(engine::Action::Bind(menu, method));
}

}  // namespace

DebugMenu::DebugMenu(Def def)
    : _stageButton(std::move(def.stageButton)),
      _stageText(std::move(def.stageText)),
      _levelButton(std::move(def.levelButton)),
      _resetButton(std::move(def.resetButton)),
      _paramsButton(std::move(def.paramsButton)),
      _locationButton(std::move(def.locationButton)),
      _selectLevelView(std::move(def.selectLevelView)),
      _selectParamsView(std::move(def.selectParamsView)),
      _unitParamsParent(std::move(def.unitParamsParent)) {}

void DebugMenu::Start() {
  if (_stageText) _stageText->SetText(std::to_string(UserDataController::Instance().Stage()));
  BindClick(_stageButton, this, &DebugMenu::OnClickStage);
  BindClick(_paramsButton, this, &DebugMenu::OnClickParams);
  BindClick(_locationButton, this, &DebugMenu::OnClickLocation);
  BindClick(_resetButton, this, &DebugMenu::OnClickReset);
  BindClick(_levelButton, this, &DebugMenu::OnClickLevel);
  // The template leaves both panels active; closing them here makes the first tap on their buttons
  // open them.
  HideView(_selectLevelView.Get());
  HideView(_selectParamsView.Get());
}

void DebugMenu::Update() {
  // The ring is placed when the stage starts, which may come after this menu: look until found.
  if (_unitParamsPlaced || !_unitParamsParent) return;
  // A still copy (the unlock preview's, say) is no soldier to measure.
  for (UserUnit* unit : GetEngine().FindObjectsOfType<UserUnit>()) {
    if (!unit->IsActiveAndEnabled()) continue;
    // Set before building and not cleared afterwards, so this menu places one overlay at most,
    // even if the soldier goes away later.
    _unitParamsPlaced = true;
    _unitParams = BuildUnitParams(*unit, *_unitParamsParent);
    return;
  }
}

void DebugMenu::OnClickStage() { Toggle(_selectLevelView.Get()); }

void DebugMenu::OnClickParams() { Toggle(_selectParamsView.Get()); }

void DebugMenu::OnClickLocation() { corvath::LocationsController::Instance().NextLocation(); }

void DebugMenu::OnClickLevel() { corvath::LevelController::Instance().IncLevel(); }

void DebugMenu::OnClickReset() {
  ResetProgress();
  // Loaded last, so that the new scene starts from the values ResetProgress() has just put back.
  framework::scene::SceneLoader::LoadScene(GAME_SCENE);
}

void DebugMenu::ResetProgress() {
  corvath::ParamsController::Instance().ResetAll();
  UserDataController::Instance().ResetAll();
  // Instance() gives a pointer here that may be null, unlike the two controllers above, which are
  // used as references.
  if (corvath::OfflineEarnings* earnings = corvath::OfflineEarnings::Instance()) earnings->Forget();
  // Both resets save what they reset; the files go after them, so the fresh values live in memory
  // until their first change, and a restart before it starts anew too.
  framework::services::ServiceSaveData::RemoveFile(corvath::ParamsController::SAVE_FILENAME);
  framework::services::ServiceSaveData::RemoveFile(UserDataController::SAVE_FILENAME);
  // ResetProgress() is static, so it can be called when no engine is current; the key-value store
  // is then left alone.
  if (engine::Engine::HasCurrent()) engine::Engine::Current().Store().DeleteAll();
}

}  // namespace org::vandrel::pellmoor::menus
