#pragma once
// Turns its object about its local z axis at a steady speed, driven by the frame-loop dispatcher
// while it is enabled. The angles are kept here, so other writes to the rotation are overwritten.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "framework/core/tick.h"

class RotateObj : public engine::Component, public org::vandrel::framework::ITick {
 public:
  RotateObj() = default;
  explicit RotateObj(float speed) : _speed(speed) {}

  float Speed() const { return _speed; }
  void SetSpeed(float degreesPerSecond) { _speed = degreesPerSecond; }

  void OnEnable() override;
  void OnDisable() override;
  void Tick() override;

 private:
  float _speed = 0;         // degrees per second
  engine::Vector3 _angle;  // the local Euler angles, captured when enabled
};
