#pragma once
// The templates of the top bar, its flying coin label and the level-up menu.
//
//   RegisterTopMenuTemplates(engine.GetTemplates());  // once, at start-up
//
// and in the game scene's menu list: TopMenuLinkMenu() among the link menus (MainMenu brings it
// with AddedLinkMenu<TopMenu>()), LevelUpMenuMainMenu() among the main menus.
//
// The top bar covers the screen without catching taps; its strip runs along the top edge in any
// screen shape: the coins at the left, the level bar at the right, the stage's bar and number
// centred below them. The level-up menu dims the screen and keeps taps to itself, as the win menu.

#include "engine/core/templates.h"
#include "framework/menus/menu_template.h"

namespace org::vandrel::corvath {

inline constexpr const char* TOP_MENU_TEMPLATE = "TopMenu";
inline constexpr const char* LEVEL_UP_MENU_TEMPLATE = "LevelUpMenu";
inline constexpr const char* INC_COINS_TEMPLATE = "IncCoinsView";

// Elements of the top bar, as paths below the TopMenu's object.
inline constexpr const char* TOP_BAR = "Bar";
inline constexpr const char* TOP_COINS_TEXT = "Bar/Coins/Count";         // the coin count's label
inline constexpr const char* TOP_LEVEL_VIEW = "Bar/Level";               // LevelView
inline constexpr const char* TOP_LEVEL_TEXT = "Bar/Level/LevelText";     // "LVL n", while filling
inline constexpr const char* TOP_LEVEL_FILL = "Bar/Level/Fill";          // the level bar's fill image
inline constexpr const char* TOP_LEVEL_UP_BUTTON = "Bar/Level/LevelUpButton";  // LevelView::OnClickLevelUp, when full
inline constexpr const char* TOP_STAGE_PROGRESS = "Bar/Stage";           // StageProgress
inline constexpr const char* TOP_STAGE_LABEL = "Bar/Stage/Label";        // "STAGE n"
inline constexpr const char* TOP_STAGE_FILL = "Bar/Stage/Fill";          // the stage bar's fill image
inline constexpr const char* TOP_STAGE_NUMBER = "Bar/Stage/Badge/Number";  // StageText, "07"

// Elements of the level-up menu, as paths below the LevelUpMenu's object.
inline constexpr const char* LEVEL_UP_COINS_TEXT = "Panel/Coins";                  // the bonus
inline constexpr const char* LEVEL_UP_COLLECT_BUTTON = "Panel/CollectButton";      // LevelUpMenu::OnClickClose
inline constexpr const char* LEVEL_UP_COLLECT_X3_BUTTON = "Panel/CollectX3Button";  // rewarded video, pays KOEF times
inline constexpr const char* LEVEL_UP_X3_COINS_TEXT = "Panel/CollectX3Button/Coins";  // the bonus times KOEF

// Registers the three templates; registering again replaces them.
void RegisterTopMenuTemplates(engine::Templates& templates);

// The menu-list entries: MenuTemplate::Of<TopMenu>(TOP_MENU_TEMPLATE) and
// MenuTemplate::Of<LevelUpMenu>(LEVEL_UP_MENU_TEMPLATE).
framework::template_::game::menus::MenuTemplate TopMenuLinkMenu();
framework::template_::game::menus::MenuTemplate LevelUpMenuMainMenu();

}  // namespace org::vandrel::corvath
