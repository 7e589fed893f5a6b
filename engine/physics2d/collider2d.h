#pragma once
// The shapes of 2-D bodies. A collider joins the nearest Rigidbody2D on its object or above it;
// without one it is a static shape of its own at its object. Sizes are in the object's local units
// and scale with it; the offset moves the shape's centre in the same units.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/physics2d/rigidbody2d.h"

class b2Body;
class b2Fixture;

namespace engine::physics2d {

class PhysicsWorld2D;

class Collider2D : public Component {
 public:
  ~Collider2D() override;

  Vector2 Offset() const { return _offset; }
  void SetOffset(Vector2 offset);
  // A trigger is found by queries but does not collide.
  bool IsTrigger() const { return _isTrigger; }
  void SetTrigger(bool isTrigger);
  float Friction() const { return _friction; }
  void SetFriction(float friction);
  float Bounciness() const { return _bounciness; }
  void SetBounciness(float bounciness);

  // The body this collider is part of; null for a static shape of its own or when not in the world.
  Rigidbody2D* AttachedRigidbody() const { return _attached.Get(); }
  // Whether `worldPoint` lies inside the shape.
  bool OverlapPoint(Vector2 worldPoint) const;

  void OnEnable() override { Attach(); }
  void OnDisable() override { Detach(); }
  void OnDestroy() override { Detach(); }

 protected:
  struct Shape {
    bool circle = false;
    Vector2 size{1, 1};  // box, local units
    float radius = 0.5f;  // circle, local units
  };
  virtual Shape GetShape() const = 0;
  // Rebuilds the shape in the world after a change of size.
  void Refresh();

 private:
  friend class PhysicsWorld2D;
  friend class Rigidbody2D;

  bool InWorld() const { return _fixture != nullptr; }
  void Attach();
  void Detach();
  // The world took the shape away with its body.
  void ForgetFixture() { _fixture = nullptr; }
  void PushTransform();

  Vector2 _offset;
  bool _isTrigger = false;
  float _friction = 0.4f;
  float _bounciness = 0;
  b2Fixture* _fixture = nullptr;  // owned by its body
  b2Body* _ownBody = nullptr;     // the static body of a collider without a Rigidbody2D
  Vector3 _ownBodySynced;         // x, y and z rotation of the own body's last sync
  Handle<Rigidbody2D> _attached;
};

class BoxCollider2D : public Collider2D {
 public:
  BoxCollider2D() = default;
  explicit BoxCollider2D(Vector2 size) : _size(size) {}

  Vector2 Size() const { return _size; }
  // Each side kept above 0.
  void SetSize(Vector2 size);

 protected:
  Shape GetShape() const override { return {.circle = false, .size = _size}; }

 private:
  Vector2 _size{1, 1};
};

class CircleCollider2D : public Collider2D {
 public:
  CircleCollider2D() = default;
  explicit CircleCollider2D(float radius) : _radius(radius) {}

  float Radius() const { return _radius; }
  // Kept above 0.
  void SetRadius(float radius);

 protected:
  Shape GetShape() const override { return {.circle = true, .radius = _radius}; }

 private:
  float _radius = 0.5f;
};

}  // namespace engine::physics2d
