#pragma once
// The template of the bonus column: BonusesPanel with one MultiplierBonus button per kind, each
// doubling its value (damage, coins, shooting speed) for two minutes.
//
//   RegisterBonusesTemplates(engine.GetTemplates());           // once, at start-up
//   BuildBonusesPanel(uiRoot, Stage::Instance()->OnEnd());      // in the builder of "Main"
//
// The column hangs from the top-left corner of its parent's rectangle, BONUSES_PANEL_OFFSET from
// it, below the top bar; it is laid out for a root that keeps the 1080 × 1920 reference height in
// view (the menus' shrink-to-fit root), in portrait and landscape alike. It has no graphic of its
// own, so taps between the buttons reach what lies under it. An offered button tints when pressed
// and reads "WATCH AD"; an active one shows its countdown and bar instead.

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/templates.h"

namespace engine {
class GameObject;
}

namespace org::vandrel::corvath {

inline constexpr const char* BONUSES_PANEL_TEMPLATE = "BonusesPanel";

// The bonus buttons, as paths below the panel's object; each is an engine::ui::Button with a
// MultiplierBonus whose click (MultiplierBonus::OnClick) plays the rewarded video.
inline constexpr const char* BONUS_DAMAGE_BUTTON = "DamageBonus";
inline constexpr const char* BONUS_COINS_BUTTON = "CoinsBonus";
inline constexpr const char* BONUS_SPEED_BUTTON = "SpeedBonus";
// Inside each button, the countdown label and bar.
inline constexpr const char* BONUS_TIMER_TEXT = "Timer/TimerText";
inline constexpr const char* BONUS_TIMER_BAR = "Timer/TimerBar";

// The factor each bonus applies while it runs.
inline constexpr int DAMAGE_BONUS_FACTOR = 2;
inline constexpr int COINS_BONUS_FACTOR = 2;
inline constexpr int SPEED_BONUS_FACTOR = 2;

// From the parent's top-left corner to the column's top-left corner, UI units.
inline constexpr engine::Vector2 BONUSES_PANEL_OFFSET{24, -440};
inline constexpr engine::Vector2 BONUS_BUTTON_SIZE{260, 130};

// Registers BONUSES_PANEL_TEMPLATE; registering again replaces it.
void RegisterBonusesTemplates(engine::Templates& templates);

// Builds BONUSES_PANEL_TEMPLATE under `parent` (a UI object) and freezes it when `onEnd` is raised
// (the subscription holds the panel weakly). Null, reported, when the template is not registered.
engine::GameObject* BuildBonusesPanel(engine::GameObject& parent, engine::Sink<> onEnd);

}  // namespace org::vandrel::corvath
