#pragma once
// The template of the "While you were away" menu, its element paths and its texts' keys.
//
//   RegisterOfflineMenuTemplate(engine.GetTemplates());  // once, at start-up
//
// and OfflineMenuMainMenu() among the main menus of the game scene. The menu dims the screen and
// keeps taps to itself, as the level-up menu.

#include "engine/core/templates.h"
#include "framework/menus/menu_template.h"

namespace org::vandrel::corvath {

inline constexpr const char* OFFLINE_MENU_TEMPLATE = "OfflineMenu";

// Elements of the menu, as paths below the OfflineMenu's object.
inline constexpr const char* OFFLINE_DURATION_TEXT = "Panel/Duration";             // the time away
inline constexpr const char* OFFLINE_LIMIT_TEXT = "Panel/Limit";                   // shown when the time was cut
inline constexpr const char* OFFLINE_COINS_TEXT = "Panel/Coins";                   // the coins earned
inline constexpr const char* OFFLINE_COLLECT_BUTTON = "Panel/CollectButton";       // OfflineMenu::OnClickCollect
inline constexpr const char* OFFLINE_COLLECT_X3_BUTTON = "Panel/CollectX3Button";  // rewarded video, pays KOEF times
inline constexpr const char* OFFLINE_X3_COINS_TEXT = "Panel/CollectX3Button/Coins";  // the coins times KOEF

namespace text_keys {
inline constexpr const char* WHILE_AWAY = "while_away";        // the menu's title
inline constexpr const char* OFFLINE_LIMIT = "offline_limit";  // "Earnings stop after {0}"
}  // namespace text_keys

// Registers OFFLINE_MENU_TEMPLATE; registering again replaces it.
void RegisterOfflineMenuTemplate(engine::Templates& templates);

// MenuTemplate::Of<OfflineMenu>(OFFLINE_MENU_TEMPLATE).
framework::template_::game::menus::MenuTemplate OfflineMenuMainMenu();

}  // namespace org::vandrel::corvath
