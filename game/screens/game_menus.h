#pragma once
// The game's menus: the menu templates, the menu list of the game scene and the "Menus" object
// that carries its MenusController.
//
//   RegisterGameMenus(engine.GetTemplates());  // once, at start-up
//   BuildGameMenus(mainScene, canvas);          // in the builder of "Main", last under its UI root
//
// "Menus" covers its UI root with two layers: the link menus below, the main menus over them. The
// menus controller on it shows MainMenu when the scene starts; the stage opens WinMenu through it.
// MainMenu is see-through, so taps reach what lies under it; the win and lose menus dim the screen
// and keep taps to themselves. An OfflineMenuOpener beside the controller opens OfflineMenu when
// a credit for time away waits.

#include "engine/core/templates.h"
#include "framework/menus/menus_data.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace org::vandrel::corvath {

inline constexpr const char* MENUS_TEMPLATE = "Menus";
inline constexpr const char* MAIN_MENU_TEMPLATE = "MainMenu";
inline constexpr const char* WIN_MENU_TEMPLATE = "WinMenu";
inline constexpr const char* LOSE_MENU_TEMPLATE = "LoseMenu";

// Buttons of the menu templates, as paths below the menu's object; each is an engine::ui::Button
// whose click calls the menu method it is named after.
inline constexpr const char* WIN_COLLECT_BUTTON = "Panel/CollectButton";       // WinMenu::OnClickCollect
inline constexpr const char* WIN_COLLECT_X3_BUTTON = "Panel/CollectX3Button";  // WinMenu::OnClickCollectX3Coins
inline constexpr const char* LOSE_RESTORE_BUTTON = "Panel/RestoreButton";      // LoseMenu::OnClickRestore
inline constexpr const char* LOSE_CLOSE_BUTTON = "Panel/CloseButton";          // LoseMenu::OnClickClose

// The menu list of the game scene: MainMenu to start with, the main menus and the link menus.
MenusData MakeMenusData();

// Registers the menus, the top bar, the upgrade panel, the bonuses panel, the debug menu and
// MENUS_TEMPLATE; registering again replaces them.
void RegisterGameMenus(engine::Templates& templates);

// Builds MENUS_TEMPLATE as the last child of `canvas`, a UI object of `scene`, so the menus lie
// over its other children. Null, reported, when `canvas` belongs to another scene or the templates
// are not registered.
engine::GameObject* BuildGameMenus(engine::Scene& scene, engine::GameObject& canvas);

}  // namespace org::vandrel::corvath
