#include "game/screens/win_menu.h"

#include <string>
#include <utility>

#include "engine/ui/text.h"
#include "framework/localization/localized_text_view.h"
#include "framework/scene/scene_loader.h"
#include "game/model/user_data_controller.h"
#include "game/screens/text_keys.h"
#include "game/screens/screen_sounds.h"

namespace org::vandrel::corvath {

using pellmoor::controllers::UserDataController;

WinMenu::WinMenu() : WinMenu(Def{}) {}

WinMenu::WinMenu(Def def) : _multiplierScroll(std::move(def.multiplierScroll)), _stageText(std::move(def.stageText)) {}

void WinMenu::SetData(const framework::DataTableRef& /*data*/) {
  if (engine::ui::Text* text = _stageText.Get())
    framework::items::LocalizedTextView::On(*text).SetText(text_keys::STAGE_COMPLETE,
                                                           std::to_string(UserDataController::Instance().Stage()));
}

void WinMenu::ShowStart() {
  _collected = false;
  screen_sounds::HearMenus();
}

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
