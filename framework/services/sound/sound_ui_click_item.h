#pragma once
// On an element that takes clicks (a button, say): each click plays its sound on the UI group of
// the SoundsController and asks for a light vibration, which vibrates only while vibration is on.

#include <string>
#include <utility>

#include "engine/ui/pointer_handler.h"

namespace org::vandrel::framework::services::sound {

class SoundUIClickItem : public engine::ui::PointerHandler {
 public:
  SoundUIClickItem() = default;
  // Empty: no sound, the vibration only.
  explicit SoundUIClickItem(std::string soundId) : _soundId(std::move(soundId)) {}

  engine::ui::PointerEventMask HandledEvents() const override {
    return engine::ui::PointerEventMask(engine::ui::PointerEventType::CLICK);
  }
  void OnPointerClick(const engine::ui::PointerEventData& data) override;

 private:
  std::string _soundId = "ui_click";
};

}  // namespace org::vandrel::framework::services::sound
