#include "game/screens/main_menu.h"

#include "framework/core/base_game_config.h"

namespace org::vandrel::corvath {

void MainMenu::InitLinkMenus() {
  // In this order, one line each as the panels land (each needs its link-menu template in the menu
  // list, see game_menus.cpp):
  //   AddedLinkMenu<TopMenu>();
  //   AddedLinkMenu<ParamsMenu>();
  //   if (BaseGameConfig::IsDebug) AddedLinkMenu<DebugMenu>();
}

}  // namespace org::vandrel::corvath
