#pragma once
// One of a soldier's behaviours (shooting, idling), switched on and off by the soldier. Switching
// to the state it is already in does nothing.

#include "engine/core/math.h"

class BaseAction {
 public:
  virtual ~BaseAction() = default;

  bool IsEnabled() const { return _isEnabled; }
  void SetEnabled(bool value) {
    if (value == _isEnabled) return;
    _isEnabled = value;
    OnChangeEnabled(value);
  }
  // Where the action aims, in world space.
  void SetTarget(engine::Vector3 pos) { _targetPos = pos; }
  engine::Vector3 TargetPos() const { return _targetPos; }

  // Once per frame of the soldier, with that frame's scaled time.
  virtual void Tick(float deltaTime) = 0;

 protected:
  virtual void OnChangeEnabled(bool value) = 0;

  engine::Vector3 _targetPos;

 private:
  bool _isEnabled = false;
};
