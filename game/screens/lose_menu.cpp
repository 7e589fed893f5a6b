/*
 * Fills the stage label in SetData from the player record, so the label holds the number current
 * at that call. ShowStart and HideStart pass the sound to the menus and back to the game, while
 * both buttons go straight to the scene loader and leave the record as it is.
 */
#include "game/screens/lose_menu.h"

#include <string>
#include <utility>

#include "engine/ui/text.h"
#include "framework/localization/localized_text_view.h"
#include "framework/scene/scene_loader.h"
#include "game/model/user_data_controller.h"
#include "game/screens/screen_sounds.h"
#include "game/screens/text_keys.h"

namespace org::vandrel::corvath {

using pellmoor::controllers::UserDataController;

LoseMenu::LoseMenu() : LoseMenu(Def{}) {}

LoseMenu::LoseMenu(Def def) : _stageText(std::move(def.stageText)) {}

// The number goes in as an argument of the STAGE text, not joined to its words.
void LoseMenu::SetData(const framework::DataTableRef& /*data*/) {
  if (engine::ui::Text* text = _stageText.Get())
    framework::items::LocalizedTextView::On(*text).SetText(text_keys::STAGE,
                                                           std::to_string(UserDataController::Instance().Stage()));
}

void LoseMenu::ShowStart() { screen_sounds::HearMenus(); }

// Either button's reload ends the menu without hiding it: the new stage turns the game's sounds on.
void LoseMenu::HideStart() { screen_sounds::HearGame(); }

void LoseMenu::OnClickRestore() { framework::scene::SceneLoader::LoadScene(GAME_SCENE); }

void LoseMenu::OnClickClose() { framework::scene::SceneLoader::LoadScene(GAME_SCENE); }

}  // namespace org::vandrel::corvath
