#include "game/army/effects/camera_rotator.h"

using engine::ui::PointerEventData;
using engine::ui::PointerEventMask;
using engine::ui::PointerEventType;

PointerEventMask CameraRotator::HandledEvents() const {
  // The begin and end of a drag are taken too, so that a drag stays here rather than going up.
  return PointerEventMask(PointerEventType::DOWN, PointerEventType::UP, PointerEventType::BEGIN_DRAG,
                          PointerEventType::DRAG, PointerEventType::END_DRAG);
}

void CameraRotator::Awake() {
  if (_parent) _angle = _parent->GetTransform().LocalEulerAngles();
}

void CameraRotator::OnTouchedBegan(const PointerEventData& /*data*/) { _isTouch = true; }

void CameraRotator::OnTouchedEnded(const PointerEventData& /*data*/) { _isTouch = false; }

void CameraRotator::OnTouchedMoved(const PointerEventData& data) {
  if (!_parent) return;
  _angle.y += data.delta.x * ROTATION_SPEED / 100;
  _parent->GetTransform().SetLocalEulerAngles(_angle);
}
