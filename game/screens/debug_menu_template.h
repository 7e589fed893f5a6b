#pragma once
// The templates of the debug menu and of its stage buttons, and the soldier overlay it places.
//
//   RegisterDebugMenuTemplates(engine.GetTemplates());  // once, at start-up
//
// and in the game scene's menu list DebugMenuLinkMenu() among the link menus (MainMenu brings it
// with AddedLinkMenu<DebugMenu>() when the debug switch is on).
//
// The menu covers the screen without catching taps but on its parts: a column of five buttons at
// the right edge, and, when opened, the stage picker or the slider panel in the middle.

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "framework/menus/menu_template.h"

class Unit;

namespace org::vandrel::pellmoor::menus {

class DebugUserParamsCanvas;

inline constexpr const char* DEBUG_MENU_TEMPLATE = "DebugMenu";
inline constexpr const char* DEBUG_STAGE_BUTTON_TEMPLATE = "DebugStageButton";

// Elements of the debug menu, as paths below its object; each button is an engine::ui::Button
// whose click calls the DebugMenu method named beside it.
inline constexpr const char* DEBUG_STAGE_BUTTON = "Buttons/StageButton";        // OnClickStage
inline constexpr const char* DEBUG_LEVEL_BUTTON = "Buttons/LevelButton";        // OnClickLevel
inline constexpr const char* DEBUG_LOCATION_BUTTON = "Buttons/LocationButton";  // OnClickLocation
inline constexpr const char* DEBUG_PARAMS_BUTTON = "Buttons/ParamsButton";      // OnClickParams
inline constexpr const char* DEBUG_RESET_BUTTON = "Buttons/ResetButton";        // OnClickReset
inline constexpr const char* DEBUG_STAGE_PICKER = "StagePicker";                // DebugSelectStageView
inline constexpr const char* DEBUG_STAGE_SCROLL = "StagePicker/Scroll";         // its scroll view
inline constexpr const char* DEBUG_PARAMS_PANEL = "ParamsPanel";                // DebugPanelParams

// The keys of the menu's texts in the language files.
namespace debug_keys {
inline constexpr const char* LEVEL = "debug_level";
inline constexpr const char* LOCATION = "debug_location";
inline constexpr const char* PARAMS = "debug_params";
inline constexpr const char* RESET = "debug_reset";
inline constexpr const char* START_HEALTH = "debug_start_health";
inline constexpr const char* START_DAMAGE = "debug_start_damage";
inline constexpr const char* START_RELOAD = "debug_start_reload";
inline constexpr const char* DAMAGE = "debug_damage";
inline constexpr const char* RELOAD = "debug_reload";
}  // namespace debug_keys

// Registers both templates; registering again replaces them.
void RegisterDebugMenuTemplates(engine::Templates& templates);

// The menu-list entry: MenuTemplate::Of<DebugMenu>(DEBUG_MENU_TEMPLATE).
framework::template_::game::menus::MenuTemplate DebugMenuLinkMenu();

// A DebugUserParamsCanvas on a new child of `unit`, above its head, with its labels on a new panel
// under `screenParent` (a full-screen UI object).
DebugUserParamsCanvas* BuildUnitParams(Unit& unit, engine::GameObject& screenParent);

}  // namespace org::vandrel::pellmoor::menus
