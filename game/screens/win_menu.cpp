#include "game/screens/win_menu.h"

#include <string>
#include <utility>

#include "engine/ui/text.h"
#include "framework/scene/scene_loader.h"
#include "game/model/user_data_controller.h"

namespace org::vandrel::corvath {

using pellmoor::controllers::UserDataController;

WinMenu::WinMenu() : WinMenu(Def{}) {}

WinMenu::WinMenu(Def def) : _multiplierScroll(std::move(def.multiplierScroll)), _stageText(std::move(def.stageText)) {}

void WinMenu::SetData(const framework::DataTableRef& /*data*/) {
  if (engine::ui::Text* text = _stageText.Get())
    text->SetText("STAGE " + std::to_string(UserDataController::Instance().Stage()) + " COMPLETE");
}

void WinMenu::ShowStart() { _collected = false; }

void WinMenu::ShowComplete() {
  // The strip stays still: a multiplied reward would start it here with OnEndScroll as callback.
}

void WinMenu::OnEndScroll(int /*multiplier*/) {}

void WinMenu::OnClickCollect() {
  // A second tap before the reload would skip a stage.
  if (_collected) return;
  _collected = true;
  UserDataController::Instance().IncStage();
  framework::scene::SceneLoader::LoadScene(GAME_SCENE);
}

void WinMenu::OnClickCollectX3Coins() { OnClickCollect(); }

}  // namespace org::vandrel::corvath
