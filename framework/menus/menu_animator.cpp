/*
 * Builds the data of the state machine that BaseMenu drives: a trigger for showing, one for
 * hiding, and transitions that name no source state. Each call makes a separate controller, handed
 * out as read-only.
 */
#include "framework/menus/menu_animator.h"

namespace org::vandrel::framework::template_::game::menus {

std::shared_ptr<const engine::anim::AnimatorController> MakeMenuAnimatorController(MenuAnimationDef def) {
  using namespace engine::anim;
  auto controller = std::make_shared<AnimatorController>();
  controller->parameters = {
      {.name = MENU_SHOW_STATE, .type = ParameterType::TRIGGER},
      {.name = MENU_HIDE_STATE, .type = ParameterType::TRIGGER},
  };
  // The resting state loops; the other two last as long as `def` says, 0.25 s each by default.
  controller->states = {
      {.name = MENU_HIDDEN_STATE, .length = 1, .loop = true},
      {.name = MENU_SHOW_STATE, .length = def.showSeconds},
      {.name = MENU_HIDE_STATE, .length = def.hideSeconds},
  };
  controller->defaultState = MENU_HIDDEN_STATE;
  // Not to self: a stray trigger must not restart an animation that is already playing.
  controller->transitions = {
      {.to = MENU_SHOW_STATE, .conditions = {{.parameter = MENU_SHOW_STATE}}, .canTransitionToSelf = false},
      {.to = MENU_HIDE_STATE, .conditions = {{.parameter = MENU_HIDE_STATE}}, .canTransitionToSelf = false},
  };
  return controller;
}

}  // namespace org::vandrel::framework::template_::game::menus
