#pragma once
// A value bar whose fill eases towards the value it was last given, a tenth of a second or so
// behind; emptied, it removes itself half a second later.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/image.h"

class HealthBar : public engine::Component {
 public:
  static constexpr float EASE_PER_SECOND = 10;
  static constexpr float REMOVE_DELAY = 0.5f;

  engine::Handle<engine::ui::Image> imageHealth;  // a filled image
  float needFilled = 1;                           // the fill it eases to, 0..1

  // `filled` in 0..1; at 0 or below the bar goes after REMOVE_DELAY.
  void RefreshHealthBar(float filled);

  void Start() override;
  void Update() override;
};
