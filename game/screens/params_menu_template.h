#pragma once
// The upgrade panel's template: a see-through menu over the whole screen with a strip along its
// bottom edge, above the banner's share of the screen, holding the five upgrade buttons in a row.
//
//   RegisterParamsMenuTemplates(engine.GetTemplates());
//   // in MakeMenusData(), among the link menus:  ParamsMenuTemplate()
//   // in MainMenu::InitLinkMenus():             AddedLinkMenu<ParamsMenu>();

#include <string>

#include "engine/core/math.h"
#include "engine/core/templates.h"
#include "framework/menus/menu_template.h"

namespace org::vandrel::corvath {

inline constexpr const char* PARAMS_MENU_TEMPLATE = "ParamsMenu";

// The bottom share of the menus' frame left free below the strip: none, as the game's SafeArea frame
// already ends above the banner.
inline constexpr float PARAMS_BANNER_SHARE = 0;

// The buttons, as paths below the menu's object; each is an engine::ui::Button with a ParamButton
// for the parameter it is named after. They stand left to right in this order.
inline constexpr const char* PARAMS_ARMY_BUTTON = "Panel/ParamButton_army";
inline constexpr const char* PARAMS_DAMAGE_BUTTON = "Panel/ParamButton_damage";
inline constexpr const char* PARAMS_SPEED_BUTTON = "Panel/ParamButton_speed";
inline constexpr const char* PARAMS_FARM_OFFLINE_BUTTON = "Panel/ParamButton_farm_offline";
inline constexpr const char* PARAMS_EARNING_BUTTON = "Panel/ParamButton_earning";

// Parts of every button, as paths below the button. Only the farm button has the value label.
inline constexpr const char* PARAM_TITLE = "Title";
inline constexpr const char* PARAM_LEVEL = "Level";
inline constexpr const char* PARAM_VALUE = "Value";                // the offline farming time
inline constexpr const char* PARAM_PRICE_COINS = "PriceCoins";     // indicator: the price in coins
inline constexpr const char* PARAM_PRICE = "PriceCoins/Price";     // the price label, inside it
inline constexpr const char* PARAM_PRICE_VIDEO = "PriceVideo";     // indicator: watch a video
inline constexpr const char* PARAM_PRICE_MAX = "PriceMax";         // indicator: highest level

// The buttons' background tints: can buy with coins, can watch a video, cannot be clicked.
inline constexpr engine::Color PARAM_ACTIVE_COLOR{0.3f, 0.75f, 0.3f, 1};
inline constexpr engine::Color PARAM_REWARD_COLOR{0.25f, 0.5f, 0.95f, 1};
inline constexpr engine::Color PARAM_PASSIVE_COLOR{0.45f, 0.48f, 0.55f, 1};

// The button path of parameter `paramName` ("army" → PARAMS_ARMY_BUTTON).
std::string ParamButtonPath(const std::string& paramName);

// The panel's entry for the menu list's link menus.
framework::template_::game::menus::MenuTemplate ParamsMenuTemplate();

// Registers PARAMS_MENU_TEMPLATE; registering again replaces it.
void RegisterParamsMenuTemplates(engine::Templates& templates);

}  // namespace org::vandrel::corvath
