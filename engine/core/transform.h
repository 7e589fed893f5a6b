#pragma once
// Position, rotation and scale of a scene object, local to its parent. World values are derived
// through the parent chain when asked for.

#include "engine/core/math.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : _owner(&owner) {}

  GameObject& Owner() const { return *_owner; }
  Transform* Parent() const;

  Vector3 LocalPosition() const { return _localPosition; }
  void SetLocalPosition(Vector3 position) { _localPosition = position; }
  Quaternion LocalRotation() const { return _localRotation; }
  void SetLocalRotation(Quaternion rotation) { _localRotation = Quaternion::Normalize(rotation); }
  Vector3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
  void SetLocalEulerAngles(Vector3 degrees) { _localRotation = Quaternion::Euler(degrees); }
  Vector3 LocalScale() const { return _localScale; }
  void SetLocalScale(Vector3 scale) { _localScale = scale; }
  void SetLocalScale(float uniform) { _localScale = {uniform, uniform, uniform}; }

  Vector3 Position() const;
  void SetPosition(Vector3 world);
  Quaternion Rotation() const;
  void SetRotation(Quaternion world);
  Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
  // World scale as the product of the scales up the chain (exact without rotated non-uniform scale).
  Vector3 LossyScale() const;

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
  Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
  Vector3 Right() const { return Rotation() * Vector3::Right(); }
  Vector3 Up() const { return Rotation() * Vector3::Up(); }

  // Turns the forward axis towards `worldPoint`; does nothing when already there.
  void LookAt(Vector3 worldPoint, Vector3 worldUp = Vector3::Up());

 private:
  GameObject* _owner;
  Vector3 _localPosition;
  Quaternion _localRotation;
  Vector3 _localScale = Vector3::One();
};

}  // namespace engine
