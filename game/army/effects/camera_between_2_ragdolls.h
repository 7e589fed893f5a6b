#pragma once
// An orthographic camera that keeps two nodes in view: centred between them in x, at height 0, and
// sized to their horizontal distance plus a margin, within fixed limits.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

class CameraBetween2Ragdolls : public engine::Component {
 public:
  static constexpr float MIN_ORTHOGRAPHIC_SIZE = 7, MAX_ORTHOGRAPHIC_SIZE = 21;
  static constexpr float MARGIN = 7;  // world units added to the distance

  engine::Handle<engine::GameObject> ragdoll1, ragdoll2;

  void Start() override;
  void Update() override;

 private:
  float _minOrthographicSize = MIN_ORTHOGRAPHIC_SIZE;
  float _maxOrthographicSize = MAX_ORTHOGRAPHIC_SIZE;
};
