#pragma once
// An on / off switch: a click while it is interactable flips it. Its checkmark's object is
// shown exactly while it is on.

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

class Toggle : public Selectable {
 public:
  bool IsOn() const { return _isOn; }
  // Raises OnValueChanged when the value changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  Sink<bool> OnValueChanged() { return _onValueChanged.AsSink(); }

  // Null for none. Refused (logged) when it sits on the toggle's own object, which it would hide.
  Graphic* Checkmark() const { return _checkmark.Get(); }
  void SetCheckmark(Graphic* checkmark);

 protected:
  void Press() override { SetIsOn(!_isOn); }

 private:
  void ShowCheckmark();

  bool _isOn = false;
  Handle<Graphic> _checkmark;
  Event<bool> _onValueChanged;
};

}  // namespace engine::ui
