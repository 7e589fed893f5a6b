/*
 * Start looks for an animator only when none was given and subscribes the click, which picks its
 * trigger from the open flag and flips that flag even without an animator.
 */
#include "framework/services/sound/settings_button.h"

#include "engine/core/callback.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"

void SettingsButton::Start() {
  if (!_animator) _animator = Owner().GetComponent<engine::anim::Animator>();
  if (auto* button = Owner().GetComponent<engine::ui::Button>())
    button->OnClick().Subscribe(engine::Action::Bind(this, &SettingsButton::OnClick));
}

void SettingsButton::OnClick() {
  if (engine::anim::Animator* animator = _animator.Get()) animator->SetTrigger(_isShow ? "hide" : "show");
  _isShow = !_isShow;
}
