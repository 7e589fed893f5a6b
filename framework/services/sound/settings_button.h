#pragma once
// Opens and closes the settings panel, on a button: each click sets the panel animator's "show"
// or "hide" trigger in turn, "show" first. The animator is the one given, or the one on the
// button's own object.

#include <utility>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

class SettingsButton : public engine::Component {
 public:
  struct Def {
    engine::Handle<engine::anim::Animator> animator;  // null: found on the button's object at start
  };

  SettingsButton() = default;
  explicit SettingsButton(Def def) : _animator(std::move(def.animator)) {}

  // True while the panel is open (or opening).
  bool IsShow() const { return _isShow; }
  // The button's click; a close button on the panel may call it too.
  void OnClick();

  void Start() override;

 private:
  engine::Handle<engine::anim::Animator> _animator;
  bool _isShow = false;
};
