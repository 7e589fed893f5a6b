/*
 * Keeps a switch's value and its checkmark's visibility in step: both value setters and a change
 * of checkmark end in ShowCheckmark, while only SetIsOn raises the event.
 */
#include "engine/ui/toggle.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

void Toggle::SetIsOn(bool on) {
  if (_isOn == on) return;
  SetIsOnWithoutNotify(on);
  // Raised last, so listeners find the new value already stored.
  _onValueChanged.Raise(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  _isOn = on;
  ShowCheckmark();
}

void Toggle::SetCheckmark(Graphic* checkmark) {
  if (checkmark && &checkmark->Owner() == &Owner()) {
    GetEngine().Log().Error("Toggle.SetCheckmark: the checkmark must sit on its own object, not on " + Owner().Path());
    return;
  }
  _checkmark = checkmark;
  ShowCheckmark();
}

void Toggle::ShowCheckmark() {
  if (Graphic* checkmark = _checkmark.Get()) checkmark->Owner().SetActive(_isOn);
}

}  // namespace engine::ui
