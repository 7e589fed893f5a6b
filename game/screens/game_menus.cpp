/*
 * Describes the game's menus as templates and creates them under a canvas. RegisterGameMenus ties
 * each template name to its build function; BuildGameMenus then instantiates MENUS_TEMPLATE, which
 * runs BuildMenus and gives the MenusController the list from MakeMenusData. That list refers to
 * menus by template name, so registration has to come before the controller needs them. A new menu
 * needs both an entry in the list and a registration under the same name.
 */
#include "game/screens/game_menus.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/core/log.h"
#include "framework/menus/menus_controller.h"
#include "game/screens/debug_menu_template.h"
#include "game/screens/lose_menu.h"
#include "game/screens/bonuses_template.h"
#include "game/screens/main_menu.h"
#include "game/screens/offline_menu_opener.h"
#include "game/screens/offline_menu_template.h"
#include "game/screens/params_menu_template.h"
#include "game/screens/settings_panel.h"
#include "game/screens/text_keys.h"
#include "game/screens/top_menu_template.h"
#include "game/screens/ui_build.h"
#include "game/screens/win_menu.h"
#include "game/screens/win_menu_template.h"

namespace org::vandrel::corvath {

namespace {

using framework::template_::game::controllers::MenusController;
using framework::template_::game::menus::MenuTemplate;
namespace ui = engine::ui;
using namespace ui_build;

void BuildMainMenu(engine::GameObject& root) {
  // See-through: no graphic of its own, so taps reach the army. The settings lie over the link
  // menus (the top bar and the upgrades) here.
  Stretch(root);
  BuildSettings(root);
  root.AddComponent<MainMenu>();
}

// The button names here are the last part of LOSE_RESTORE_BUTTON and LOSE_CLOSE_BUTTON, so
// renaming a button means changing its path constant too.
void BuildLoseMenu(engine::GameObject& root) {
  engine::GameObject& panel = MakeModalMenu(root);
  Localize(Label(panel, "Title", "", {0, 350}, {800, 140}, 88, GOLD), text_keys::STAGE_FAILED);
  // Created empty and without a text key, unlike the title; LoseMenu receives it through its Def.
  ui::Text& stage = LocalizeLater(Label(panel, "StageText", "", {0, 200}, {800, 90}, 56));
  ui::Button& restore = MakeButton(panel, "RestoreButton", text_keys::RESTORE, {0, -50}, GREEN);
  ui::Button& close = MakeButton(panel, "CloseButton", text_keys::CLOSE, {0, -230}, GREY);
  // Added before the clicks are bound, because both actions need the menu's address. The menu sits
  // on the root, not on the panel that holds its widgets.
  auto& menu = root.AddComponent<LoseMenu>(LoseMenu::Def{.stageText = &stage});
  restore.OnClick().Subscribe(engine::Action::Bind(&menu, &LoseMenu::OnClickRestore));
  close.OnClick().Subscribe(engine::Action::Bind(&menu, &LoseMenu::OnClickClose));
}

void BuildMenus(engine::GameObject& root) {
  Stretch(root);
  // Later children are drawn over, and hit before, earlier ones.
  engine::GameObject& links = root.CreateChild("LinkMenus");
  Stretch(links);
  engine::GameObject& menus = root.CreateChild("MainMenus");
  Stretch(menus);
  // Both layers have to exist by now, as the controller is given their addresses when it is
  // created.
  root.AddComponent<MenusController>(
      MenusController::Def{.menusParent = &menus, .linkMenusParent = &links, .menusData = MakeMenusData()});
  root.AddComponent<OfflineMenuOpener>();
}

}  // namespace

// Each entry made here with Of pairs a menu class with its template name; other code then opens a
// menu by class, as LevelUpMenu does with Show<MainMenu>. MainMenu is listed twice, once as the
// menu to start with and once among the menus that can be shown.
MenusData MakeMenusData() {
  return MenusData({
      .startMenu = MenuTemplate::Of<MainMenu>(MAIN_MENU_TEMPLATE),
      .menusPrefabs =
          {
              MenuTemplate::Of<MainMenu>(MAIN_MENU_TEMPLATE),
              MenuTemplate::Of<WinMenu>(WIN_MENU_TEMPLATE),
              MenuTemplate::Of<LoseMenu>(LOSE_MENU_TEMPLATE),
              LevelUpMenuMainMenu(),
              OfflineMenuMainMenu(),
          },
      .linkMenusPrefabs = {TopMenuLinkMenu(), ParamsMenuTemplate(), pellmoor::menus::DebugMenuLinkMenu()},
  });
}

// Only ties names to builders; no menu object is made until a template is instantiated.
void RegisterGameMenus(engine::Templates& templates) {
  templates.Register(MAIN_MENU_TEMPLATE, BuildMainMenu);
  templates.Register(WIN_MENU_TEMPLATE, BuildWinMenu);
  templates.Register(LOSE_MENU_TEMPLATE, BuildLoseMenu);
  templates.Register(MENUS_TEMPLATE, BuildMenus);
  RegisterTopMenuTemplates(templates);
  RegisterParamsMenuTemplates(templates);
  RegisterBonusesTemplates(templates);
  RegisterOfflineMenuTemplate(templates);
  pellmoor::menus::RegisterDebugMenuTemplates(templates);
}

engine::GameObject* BuildGameMenus(engine::Scene& scene, engine::GameObject& canvas) {
  // The canvas alone decides where the menus go, while `scene` supplies the engine and its
  // templates. Checking first that they belong together means a mismatch creates nothing.
  if (&canvas.GetScene() != &scene) {
    framework::Log::E("BuildGameMenus", "canvas '" + canvas.Name() + "' is not in scene '" + scene.Name() + "'");
    return nullptr;
  }
  return scene.GetEngine().GetTemplates().Instantiate(MENUS_TEMPLATE, &canvas);
}

}  // namespace org::vandrel::corvath
