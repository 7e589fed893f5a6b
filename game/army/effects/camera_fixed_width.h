#pragma once
// An orthographic camera sized so that the visible half-width reaches the anchor's x, placed with
// the anchor's height at the bottom edge, that then follows a target while keeping the view
// inside four border nodes.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

class CameraFixedWidth : public engine::Component {
 public:
  engine::Handle<engine::GameObject> anchorTr;
  engine::Handle<engine::GameObject> target;
  engine::Handle<engine::GameObject> borderLeft, borderRight, borderTop, borderBottom;
  float koef = 1;  // screen width / height, computed when it starts

  void Start() override;
  void Update() override;
};
