#include "game/screens/main_menu.h"

#include "framework/core/base_game_config.h"
#include "game/screens/params_menu.h"
#include "game/screens/top_menu.h"

namespace org::vandrel::corvath {

void MainMenu::InitLinkMenus() {
  AddedLinkMenu<TopMenu>();
  AddedLinkMenu<ParamsMenu>();
  // The debug menu joins here in debug builds (BaseGameConfig::IsDebug) once it exists.
}

}  // namespace org::vandrel::corvath
