/*
 * Polls at every update instead of waiting for an event, so a credit that cannot be shown yet, or
 * a controller not there yet, is simply tried again at the next one.
 */
#include "game/screens/offline_menu_opener.h"

#include "framework/menus/menus_controller.h"
#include "game/model/offline_earnings.h"
#include "game/screens/main_menu.h"
#include "game/screens/offline_menu.h"

namespace org::vandrel::corvath {

using framework::template_::game::controllers::MenusController;

void OfflineMenuOpener::Update() {
  const OfflineEarnings* earnings = OfflineEarnings::Instance();
  if (!earnings || !earnings->HasPending()) return;
  MenusController* menus = MenusController::Instance();
  if (menus && menus->IsShow<MainMenu>()) menus->Show<OfflineMenu>();
}

}  // namespace org::vandrel::corvath
