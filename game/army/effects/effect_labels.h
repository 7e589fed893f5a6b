#pragma once
// Short-lived labels that remove themselves: the coins earned at a spot, and the headshot text
// (removed by its own animation's end). The muzzle flash lives with the soldiers' weapons.

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/text.h"

class PlusCoinsInGame : public engine::Component {
 public:
  static constexpr float LIFETIME = 1.5f;

  engine::Handle<engine::ui::Text> textCoins;

  void Start() override;
  // Shows "+" and the value.
  void SetVaue(int value);
};

class HeadshotText : public engine::Component {
 public:
  engine::Handle<engine::ui::Text> textDamage;

  void SetText(const std::string& text);
  // Removes the label (at the end of the frame).
  void Deactivate();
};
