#pragma once
// A background layer that moves with the camera by a share of its movement: a speed of 1 keeps the
// layer fixed in the world, 0 carries it along with the camera.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/render/camera.h"

class ParallaxBkg : public engine::Component {
 public:
  engine::Handle<engine::render::Camera> cam;
  engine::Vector2 parallaxSpeed{1, 1};
  engine::Vector3 startPosition;  // captured when it starts

  void Start() override;
  void LateUpdate() override;
};
