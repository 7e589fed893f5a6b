/*
 * Converts between an object's local space and world space by recursing up the owner's parents.
 * Each level applies scale, then rotation, then translation, and the inverse functions undo those
 * steps in the opposite order. No world value is stored here, so a read or write walks the chain
 * and sees the current local values.
 */
#include "engine/core/transform.h"

#include "engine/core/game_object.h"

namespace engine {

Transform* Transform::Parent() const {
  GameObject* parent = _owner->Parent();
  return parent ? &parent->GetTransform() : nullptr;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  Vector3 inParent = _localPosition + _localRotation * Vector3::Scale(_localScale, local);
  Transform* parent = Parent();
  return parent ? parent->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Transform* parent = Parent();
  Vector3 inParent = parent ? parent->InverseTransformPoint(world) : world;
  Vector3 unrotated = Quaternion::Inverse(_localRotation) * (inParent - _localPosition);
  // A zero scale flattens its axis and has no inverse; giving 0 there keeps infinities and NaNs
  // out of positions that SetPosition stores.
  auto safeDivide = [](float value, float by) { return by == 0 ? 0.0f : value / by; };
  return {safeDivide(unrotated.x, _localScale.x), safeDivide(unrotated.y, _localScale.y),
          safeDivide(unrotated.z, _localScale.z)};
}

Vector3 Transform::Position() const {
  Transform* parent = Parent();
  return parent ? parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(Vector3 world) {
  Transform* parent = Parent();
  _localPosition = parent ? parent->InverseTransformPoint(world) : world;
}

Quaternion Transform::Rotation() const {
  Transform* parent = Parent();
  return parent ? parent->Rotation() * _localRotation : _localRotation;
}

// World rotation is parent * local, so the parent's inverse goes on the left. SetLocalRotation
// normalises the product, which limits rounding drift.
void Transform::SetRotation(Quaternion world) {
  Transform* parent = Parent();
  SetLocalRotation(parent ? Quaternion::Inverse(parent->Rotation()) * world : world);
}

Vector3 Transform::LossyScale() const {
  Transform* parent = Parent();
  return parent ? Vector3::Scale(parent->LossyScale(), _localScale) : _localScale;
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
  Vector3 direction = worldPoint - Position();
  // Squared length 1e-12 is a distance of one millionth of a unit, too short to give a direction.
  if (direction.SqrLength() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(direction, worldUp));
}

}  // namespace engine
