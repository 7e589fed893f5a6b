#pragma once
// Lets the pointer drag 2-D physics bodies: a press on a body that is not kinematic hooks a spring
// from a kinematic dragger under the pointer to the pressed point of the body, and the dragger
// follows the pointer until the primary button is released. While dragged, the body is slowed by
// its own drag settings so that it does not swing about.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/physics2d/spring_joint2d.h"

class DragBody2D : public engine::Component {
 public:
  static constexpr const char* DRAGGER_NAME = "Rigidbody2D dragger";
  static constexpr int PRIMARY_POINTER = 0;

  float dampingRatio = 5;
  float frequency = 2.5f;
  float drag = 10;
  float angularDrag = 5;

  // The body being dragged; null when none is.
  engine::physics2d::Rigidbody2D* DraggedBody() const;
  // The dragger's spring; null before the first drag.
  engine::physics2d::SpringJoint2D* SpringJoint() const { return _springJoint.Get(); }

  void Update() override;
  void OnDestroy() override;

 private:
  // Takes the pointer's press at `pixels`.
  void Press(engine::Vector2 pixels);
  engine::Vector2 PointerWorldPoint() const;
  void EnsureDragger();
  engine::Wait DragStep();
  // Gives the body back its drags and lets it go.
  void Release();

  engine::Handle<engine::physics2d::SpringJoint2D> _springJoint;
  engine::Handle<engine::physics2d::Rigidbody2D> _dragged;
  float _savedDrag = 0;
  float _savedAngularDrag = 0;
  bool _held = false;
  engine::Vector2 _pointer;  // pixels
  engine::RoutineId _routine;
};
