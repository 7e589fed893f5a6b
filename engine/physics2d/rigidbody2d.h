#pragma once
// A body of the 2-D physics world, in the x-y plane of its object. Dynamic bodies move under forces,
// gravity and joints, and write their x, y and z rotation back to the transform after each fixed
// step; kinematic and static ones follow their transform (a transform write moves them at the next
// step). The colliders on the object and below it (down to the next body) give it its shape.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

class b2Body;

namespace engine::physics2d {

class Collider2D;
class PhysicsWorld2D;

enum class RigidbodyType2D { DYNAMIC, KINEMATIC, STATIC };

class Rigidbody2D : public Component {
 public:
  Rigidbody2D() = default;
  explicit Rigidbody2D(RigidbodyType2D type) : _type(type) {}
  ~Rigidbody2D() override;

  RigidbodyType2D BodyType() const { return _type; }
  void SetBodyType(RigidbodyType2D type);
  bool IsKinematic() const { return _type == RigidbodyType2D::KINEMATIC; }
  // Linear and angular damping: the share of velocity lost per second, roughly; not below 0.
  float Drag() const { return _drag; }
  void SetDrag(float drag);
  float AngularDrag() const { return _angularDrag; }
  void SetAngularDrag(float drag);
  float GravityScale() const { return _gravityScale; }
  void SetGravityScale(float scale);
  // Of a dynamic body, whatever its colliders' sizes; kept above 0.
  float Mass() const { return _mass; }
  void SetMass(float mass);

  // Units per second; degrees per second counter-clockwise. Zero before the body is awake.
  Vector2 Velocity() const;
  void SetVelocity(Vector2 velocity);
  float AngularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  // Where the simulation has the body: its object's x and y, and its z rotation in degrees.
  Vector2 Position() const;
  float Rotation() const;
  // A force through the centre of mass, applied over the next step.
  void AddForce(Vector2 force);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class Collider2D;
  friend class PhysicsWorld2D;
  friend class SpringJoint2D;

  struct Pose {
    Vector2 position;
    float angle = 0;  // degrees
    friend bool operator==(const Pose&, const Pose&) = default;
  };
  static Pose ReadPose(const Transform& transform);
  // Moves the body to its transform when the transform changed since the last sync.
  void PushTransform();
  // Writes the simulated pose to the transform.
  void PullTransform();
  // Gives the body its mass again after its colliders changed.
  void ApplyMass();
  void ReleaseBody();

  RigidbodyType2D _type = RigidbodyType2D::DYNAMIC;
  float _drag = 0;
  float _angularDrag = 0.05f;
  float _gravityScale = 1;
  float _mass = 1;
  b2Body* _body = nullptr;  // owned by the world; null before Awake and after destruction
  Pose _synced;
  std::vector<Handle<Collider2D>> _colliders;
};

}  // namespace engine::physics2d
