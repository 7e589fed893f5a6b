#pragma once
// Base of the pressable widgets (buttons, toggles): whether they respond, a pressed state between
// the pointer's down and up, and a target graphic tinted by that state.

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handler.h"

namespace engine::ui {

enum class SelectionState { NORMAL, PRESSED, DISABLED };

struct TintColors {
  Color normal = Color::White();
  Color pressed{0.78f, 0.78f, 0.78f, 1};
  Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public PointerHandler {
 public:
  PointerEventMask HandledEvents() const override {
    return PointerEventMask(PointerEventType::DOWN, PointerEventType::UP, PointerEventType::CLICK);
  }

  // Its own switch; see IsInteractable for the answer that counts.
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool interactable);
  // Its own switch and every opacity group above it allow interaction.
  bool IsInteractable() const;
  // Between a down and its up, while interactable.
  bool IsPressed() const { return _pressed; }
  SelectionState CurrentState() const;

  // The graphic tinted by the state; a graphic on the same object when none is set. May be null.
  Graphic* TargetGraphic() const;
  void SetTargetGraphic(Graphic* graphic);
  const TintColors& Colors() const { return _colors; }
  void SetColors(const TintColors& colors);

  // Acts as the user's click: does what a click does when active and interactable; returns
  // whether it did.
  bool Click();

  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;
  void OnPointerClick(const PointerEventData& data) override;

  void OnEnable() override { ApplyTint(); }
  // Catches changes of the opacity groups above, which do not report them.
  void LateUpdate() override { ApplyTint(); }
  void OnDisable() override;

 protected:
  Selectable() = default;
  // What a click does.
  virtual void Press() = 0;

 private:
  void ApplyTint();

  bool _interactable = true;
  bool _pressed = false;
  Handle<Graphic> _targetGraphic;
  TintColors _colors;
};

}  // namespace engine::ui
