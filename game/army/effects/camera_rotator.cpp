/*
 * Adds up horizontal drag into a kept set of Euler angles and writes the whole set to the parent
 * on each move.
 */
#include "game/army/effects/camera_rotator.h"

#include "engine/core/transform.h"

using engine::ui::PointerEventData;

void CameraRotator::Awake() {
  // Captured once, so x and z are later written back with these values.
  if (_parent) _angle = _parent->GetTransform().LocalEulerAngles();
}

void CameraRotator::OnTouchedBegan(const PointerEventData& /*data*/) { _isTouch = true; }

void CameraRotator::OnTouchedEnded(const PointerEventData& /*data*/) { _isTouch = false; }

void CameraRotator::OnTouchedMoved(const PointerEventData& data) {
  if (!_parent) return;
  _angle.y += data.delta.x * ROTATION_SPEED / 100;
  _parent->GetTransform().SetLocalEulerAngles(_angle);
}
