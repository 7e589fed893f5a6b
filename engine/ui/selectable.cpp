/*
 * Turns pointer events into a pressed flag, a tint and a call to the subclass's Press().
 * CurrentState() works the state out afresh from the own switch, the opacity groups and that flag,
 * and ApplyTint() writes the matching colour. Pointer clicks and clicks made by code share
 * Click().
 */
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/opacity_group.h"

namespace engine::ui {

void Selectable::SetInteractable(bool interactable) {
  _interactable = interactable;
  // Otherwise switching it on again before the pointer's up would show it pressed.
  if (!interactable) _pressed = false;
  ApplyTint();
}

bool Selectable::IsInteractable() const { return _interactable && OpacityGroup::AllowsInteraction(Owner()); }

SelectionState Selectable::CurrentState() const {
  // Comes before the pressed check: a group that blocks during a press shows the disabled tint,
  // though _pressed stays set.
  if (!IsInteractable()) return SelectionState::DISABLED;
  return _pressed ? SelectionState::PRESSED : SelectionState::NORMAL;
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
  _targetGraphic = graphic;
  ApplyTint();
}

void Selectable::SetColors(const TintColors& colors) {
  _colors = colors;
  ApplyTint();
}

bool Selectable::Click() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return false;
  Press();
  return true;
}

void Selectable::OnPointerDown(const PointerEventData&) {
  if (!IsInteractable()) return;
  _pressed = true;
  ApplyTint();
}

void Selectable::OnPointerUp(const PointerEventData&) {
  // Clears without asking IsInteractable(), so a press cannot outlast its up.
  _pressed = false;
  ApplyTint();
}

void Selectable::OnPointerClick(const PointerEventData&) { Click(); }

Graphic* Selectable::TargetGraphic() const {
  if (Graphic* graphic = _targetGraphic.Get()) return graphic;
  return Owner().GetComponent<Graphic>();
}

void Selectable::OnDisable() {
  _pressed = false;
  ApplyTint();
}

void Selectable::ApplyTint() {
  Graphic* graphic = TargetGraphic();
  if (!graphic) return;
  switch (CurrentState()) {
    case SelectionState::NORMAL: graphic->SetTint(_colors.normal); break;
    case SelectionState::PRESSED: graphic->SetTint(_colors.pressed); break;
    case SelectionState::DISABLED: graphic->SetTint(_colors.disabled); break;
  }
}

}  // namespace engine::ui
