/*
 * Keeps a Box2D body and its object's transform in step. Awake creates the body disabled from the
 * stored settings, OnEnable switches it on, and OnDestroy or the destructor gives it back to the
 * world. The setters store their value first and pass it on when a body exists, so settings made
 * before Awake are not lost. Poses travel both ways, PushTransform towards the body and
 * PullTransform back to the transform, and both record the last agreed pose in _synced to tell a
 * foreign write from their own.
 */
#include "engine/physics2d/rigidbody2d.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/physics_world.h"

namespace engine::physics2d {

namespace {

b2BodyType ToBox2d(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::KINEMATIC: return b2_kinematicBody;
    case RigidbodyType2D::STATIC: return b2_staticBody;
    case RigidbodyType2D::DYNAMIC: break;
  }
  return b2_dynamicBody;
}

// NaN, infinities and negative values all become 0, so damping never adds speed.
float NotNegative(float value) { return std::isfinite(value) && value > 0 ? value : 0; }

}  // namespace

Rigidbody2D::~Rigidbody2D() { ReleaseBody(); }

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  _type = type;
  if (!_body) return;
  _body->SetType(ToBox2d(type));
  // Box2D recomputes the mass from the shapes when the type changes, so the set mass has to be
  // applied again. _type must be stored before this, because ApplyMass reads it.
  ApplyMass();
}

void Rigidbody2D::SetDrag(float drag) {
  _drag = NotNegative(drag);
  if (_body) _body->SetLinearDamping(_drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
  _angularDrag = NotNegative(drag);
  if (_body) _body->SetAngularDamping(_angularDrag);
}

void Rigidbody2D::SetGravityScale(float scale) {
  if (!std::isfinite(scale)) return;
  _gravityScale = scale;
  if (_body) _body->SetGravityScale(scale);
}

void Rigidbody2D::SetMass(float mass) {
  // The negated comparison also turns NaN away; a refused value leaves the old mass in place.
  if (!(mass > 0) || !std::isfinite(mass)) return;
  _mass = mass;
  ApplyMass();
}

Vector2 Rigidbody2D::Velocity() const {
  if (!_body) return {};
  const b2Vec2 velocity = _body->GetLinearVelocity();
  return {velocity.x, velocity.y};
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
  // A velocity is not stored, so one set before Awake is dropped, unlike the damping and mass
  // settings.
  if (_body) _body->SetLinearVelocity({velocity.x, velocity.y});
}

float Rigidbody2D::AngularVelocity() const { return _body ? ToDegrees(_body->GetAngularVelocity()) : 0; }

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (_body) _body->SetAngularVelocity(ToRadians(degreesPerSecond));
}

Vector2 Rigidbody2D::Position() const {
  if (!_body) return ReadPose(GetTransform()).position;
  const b2Vec2 position = _body->GetPosition();
  return {position.x, position.y};
}

float Rigidbody2D::Rotation() const { return _body ? ToDegrees(_body->GetAngle()) : ReadPose(GetTransform()).angle; }

void Rigidbody2D::AddForce(Vector2 force) {
  // The flag wakes a sleeping body, which would otherwise ignore the force.
  if (_body) _body->ApplyForceToCenter({force.x, force.y}, true);
}

void Rigidbody2D::Awake() {
  PhysicsWorld2D& world = PhysicsWorld2D::Instance();
  _synced = ReadPose(GetTransform());
  b2BodyDef def;
  def.type = ToBox2d(_type);
  def.position.Set(_synced.position.x, _synced.position.y);
  def.angle = ToRadians(_synced.angle);
  def.linearDamping = _drag;
  def.angularDamping = _angularDrag;
  def.gravityScale = _gravityScale;
  def.enabled = false;  // until OnEnable
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  _body = world.World().CreateBody(&def);
  world.Add(*this);
  ApplyMass();
  // Shapes below that stood alone until now become part of this body.
  for (Collider2D* collider : Owner().GetComponentsInChildren<Collider2D>(true)) {
    // A collider that already has a body stays with it.
    if (!collider->InWorld() || collider->AttachedRigidbody()) continue;
    // A body further down the hierarchy keeps the colliders beneath it.
    if (collider->Owner().GetComponentInParent<Rigidbody2D>(true) != this) continue;
    collider->Detach();
    collider->Attach();
  }
}

void Rigidbody2D::OnEnable() {
  if (!_body) return;
  // The transform may have moved while the body was disabled, so the body is placed before it
  // takes part in the simulation again.
  PushTransform();
  _body->SetEnabled(true);
}

void Rigidbody2D::OnDisable() {
  if (_body) _body->SetEnabled(false);
}

void Rigidbody2D::OnDestroy() {
  // Taken out first because ReleaseBody clears the list, which is still needed below.
  std::vector<Handle<Collider2D>> colliders = std::move(_colliders);
  ReleaseBody();
  // Shapes that stay without a body stand alone.
  for (const Handle<Collider2D>& collider : colliders) {
    if (!collider || collider->Owner().IsDestroyRequested() || !collider->IsActiveAndEnabled()) continue;
    collider->Detach();
    collider->Attach();
  }
}

Rigidbody2D::Pose Rigidbody2D::ReadPose(const Transform& transform) {
  const Vector3 position = transform.Position();
  return {{position.x, position.y}, transform.EulerAngles().z};
}

void Rigidbody2D::PushTransform() {
  if (!_body) return;
  const Pose now = ReadPose(GetTransform());
  // Without this test every sync would put the body back at the transform and wake it, even when
  // nobody moved the object.
  if (now == _synced) return;
  _synced = now;
  _body->SetTransform({now.position.x, now.position.y}, ToRadians(now.angle));
  // SetTransform alone leaves a sleeping body asleep, and it would hang at its new place.
  _body->SetAwake(true);
}

void Rigidbody2D::PullTransform() {
  if (!_body || _type == RigidbodyType2D::STATIC || !_body->IsEnabled() || !_body->IsAwake()) return;
  Transform& transform = GetTransform();
  const b2Vec2 position = _body->GetPosition();
  // The simulation knows only x, y and one angle, so the depth and the other two angles are taken
  // from the transform and written back unchanged.
  const Vector3 world = transform.Position();
  transform.SetPosition({position.x, position.y, world.z});
  const Vector3 angles = transform.EulerAngles();
  transform.SetEulerAngles({angles.x, angles.y, ToDegrees(_body->GetAngle())});
  // Read back, so that only a write by someone else counts as a move.
  _synced = ReadPose(transform);
}

void Rigidbody2D::ApplyMass() {
  if (!_body || _type != RigidbodyType2D::DYNAMIC) return;
  // Starts from what the shapes give, so that repeated calls do not scale an already scaled
  // inertia.
  _body->ResetMassData();
  b2MassData data;
  _body->GetMassData(&data);
  // The shapes decide the centre and the spread of the mass; the body decides how much there is.
  const float scale = data.mass > 0 ? _mass / data.mass : 0;
  // Inertia grows in proportion to mass: shapes of mass 4 and inertia 2 under a _mass of 1 give a
  // scale of 0.25 and an inertia of 0.5. Without shapes it is 0, and the body does not turn under
  // torque.
  data.I = data.mass > 0 ? data.I * scale : 0;
  if (data.mass <= 0) data.center.SetZero();
  data.mass = _mass;
  _body->SetMassData(&data);
}

void Rigidbody2D::ReleaseBody() {
  if (!_body) return;
  // When the world is already gone, the pointer is only forgotten. Otherwise DestroyBody also
  // destroys the shapes and joints still attached to the body.
  if (PhysicsWorld2D* world = PhysicsWorld2D::Existing()) {
    world->Remove(*this);
    world->World().DestroyBody(_body);
  }
  // Makes a second call harmless, as when the destructor runs after OnDestroy.
  _body = nullptr;
  _colliders.clear();
}

}  // namespace engine::physics2d
