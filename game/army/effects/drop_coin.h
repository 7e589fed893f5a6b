#pragma once
// A coin that falls off the screen spinning: it speeds up by a fixed amount every frame (so its
// fall depends on the frame rate) and removes itself once well below the screen.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/rect_transform.h"

class DropCoin : public engine::Component {
 public:
  static constexpr float MIN_SPEED = 700, MAX_SPEED = 1500;           // UI units per second
  static constexpr float MIN_ROTATE_SPEED = 100, MAX_ROTATE_SPEED = 300;  // degrees per second
  static constexpr float SPEED_GAIN_PER_FRAME = 10;
  static constexpr float REMOVE_BELOW_Y = -2000;

  engine::Handle<engine::ui::RectTransform> rt;  // its own; found when not set
  float speed = 0;        // drawn when it starts
  float rotateSpeed = 0;  // drawn when it starts

  void Start() override;
  void Update() override;
};
