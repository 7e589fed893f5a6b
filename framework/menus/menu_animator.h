#pragma once
// The standard animation state machine of a menu: a resting "hidden" state and the states "show"
// and "hide", entered from any state by the triggers of the same names. "show" and "hide" do not
// loop and hold their last pose, so their normalised time reaches 1 after one play and stays
// there, which is what BaseMenu waits for. A menu template adds
//
//   root.AddComponent<engine::anim::Animator>(MakeMenuAnimatorController());

#include <memory>

#include "engine/anim/animator_controller.h"

namespace org::vandrel::framework::template_::game::menus {

inline constexpr const char* MENU_SHOW_STATE = "show";  // also the trigger's name
inline constexpr const char* MENU_HIDE_STATE = "hide";  // also the trigger's name
inline constexpr const char* MENU_HIDDEN_STATE = "hidden";

struct MenuAnimationDef {
  float showSeconds = 0.25f;
  float hideSeconds = 0.25f;
};

std::shared_ptr<const engine::anim::AnimatorController> MakeMenuAnimatorController(MenuAnimationDef def = {});

}  // namespace org::vandrel::framework::template_::game::menus
