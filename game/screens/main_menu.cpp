/*
 * Links the top bar first, then the upgrade panel, and the debug menu last when the config reports
 * a debug build.
 */
#include "game/screens/main_menu.h"

#include "framework/core/base_game_config.h"
#include "game/screens/debug_menu.h"
#include "game/screens/params_menu.h"
#include "game/screens/top_menu.h"

namespace org::vandrel::corvath {

void MainMenu::InitLinkMenus() {
  AddedLinkMenu<TopMenu>();
  AddedLinkMenu<ParamsMenu>();
  if (BaseGameConfig::IsDebug()) AddedLinkMenu<pellmoor::menus::DebugMenu>();
}

}  // namespace org::vandrel::corvath
