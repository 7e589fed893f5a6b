#pragma once
// Plays the simple audio service's "click" when the pointer goes down on its object.

#include "engine/ui/pointer_handler.h"

class SoundClick : public engine::ui::PointerHandler {
 public:
  engine::ui::PointerEventMask HandledEvents() const override {
    return engine::ui::PointerEventMask(engine::ui::PointerEventType::DOWN);
  }
  void OnPointerDown(const engine::ui::PointerEventData& data) override;
};
