/*
 * Puts colliders into the box2d world as fixtures, either on the body of a Rigidbody2D at or above
 * them or on a static body of their own. Attach makes the fixture from the current transform and
 * settings, and Detach undoes it. Changes of size or offset go through both, while friction,
 * bounciness and the trigger flag are set on the live fixture. PushTransform later moves a static
 * body whose object has moved.
 */
#include "engine/physics2d/collider2d.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/core/game_object.h"
#include "engine/physics2d/physics_world.h"
#include "engine/physics2d/rigidbody2d.h"

namespace engine::physics2d {

namespace {

// Small enough for any shape anyone would draw, large enough for box2d to stay stable.
constexpr float MIN_EXTENT = 0.001f;

// NaN and infinity fail the test as well as small or negative values, so each of them becomes
// 0.001.
float AtLeastMinimum(float value) { return std::isfinite(value) && value > MIN_EXTENT ? value : MIN_EXTENT; }

Vector3 PoseOf(const Transform& transform) {
  const Vector3 position = transform.Position();
  return {position.x, position.y, transform.EulerAngles().z};
}

}  // namespace

Collider2D::~Collider2D() { Detach(); }

void Collider2D::SetOffset(Vector2 offset) {
  _offset = offset;
  Refresh();
}

void Collider2D::SetTrigger(bool isTrigger) {
  _isTrigger = isTrigger;
  if (_fixture) _fixture->SetSensor(isTrigger);
}

void Collider2D::SetFriction(float friction) {
  _friction = std::max(0.0f, friction);
  if (_fixture) _fixture->SetFriction(_friction);
}

void Collider2D::SetBounciness(float bounciness) {
  _bounciness = std::clamp(bounciness, 0.0f, 1.0f);
  if (_fixture) _fixture->SetRestitution(_bounciness);
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
  return _fixture && _fixture->TestPoint({worldPoint.x, worldPoint.y});
}

void Collider2D::Refresh() {
  // Outside the world there is nothing to rebuild; the next Attach reads the new values.
  if (!_fixture) return;
  Detach();
  Attach();
}

void Collider2D::Attach() {
  if (_fixture) return;
  PhysicsWorld2D& world = PhysicsWorld2D::Instance();
  const Transform& transform = GetTransform();
  const Vector3 scale = transform.LossyScale();
  const Vector3 pose = PoseOf(transform);

  // A body that has not woken yet takes this shape over when it does.
  Rigidbody2D* rigidbody = Owner().GetComponentInParent<Rigidbody2D>(true);
  if (rigidbody && !rigidbody->_body) rigidbody = nullptr;

  b2Body* body = nullptr;
  b2Vec2 center;
  float angle = 0;  // radians, relative to the body
  if (rigidbody) {
    body = rigidbody->_body;
    const Vector3 bodyPose = PoseOf(rigidbody->GetTransform());
    const Vector3 worldCenter = transform.TransformPoint({_offset.x, _offset.y, 0});
    const b2Rot bodyRotation(ToRadians(bodyPose.z));
    // Turns the world-space centre into the body's frame by undoing its rotation. With the body at
    // (2, 0) turned by 90 degrees, a centre at (2, 1) is (0, 1) away and becomes (1, 0).
    center = b2MulT(bodyRotation, b2Vec2(worldCenter.x - bodyPose.x, worldCenter.y - bodyPose.y));
    angle = ToRadians(pose.z - bodyPose.z);
    _attached = rigidbody;
    rigidbody->_colliders.emplace_back(this);
  } else {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position.Set(pose.x, pose.y);
    def.angle = ToRadians(pose.z);
    _ownBody = world.World().CreateBody(&def);
    // Remembered so that PushTransform leaves the body alone until the transform differs from this
    // pose.
    _ownBodySynced = pose;
    world.Add(*this);
    body = _ownBody;
    // The body already carries the rotation, so the offset is scaled but not turned, and angle
    // stays 0.
    center.Set(_offset.x * scale.x, _offset.y * scale.y);
  }

  const Shape shape = GetShape();
  b2PolygonShape box;
  b2CircleShape circle;
  b2FixtureDef def;
  if (shape.circle) {
    circle.m_p = center;
    // A circle cannot stretch, so the larger axis wins: radius 0.5 under scale (2, -3) gives 1.5.
    circle.m_radius = AtLeastMinimum(shape.radius * std::max(std::fabs(scale.x), std::fabs(scale.y)));
    def.shape = &circle;
  } else {
    // SetAsBox takes half sides: size 1 under scale 4 gives 2. Mirrored scales count by their
    // absolute value.
    box.SetAsBox(AtLeastMinimum(shape.size.x * std::fabs(scale.x) * 0.5f),
                 AtLeastMinimum(shape.size.y * std::fabs(scale.y) * 0.5f), center, angle);
    def.shape = &box;
  }
  def.density = 1;  // the body sets its own mass; density only spreads it
  def.friction = _friction;
  def.restitution = _bounciness;
  def.isSensor = _isTrigger;
  // Queries and the world's destruction listener find their way back to the collider through this
  // pointer.
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  // box2d copies the shape, so the local box or circle may go out of scope afterwards.
  _fixture = body->CreateFixture(&def);
  if (rigidbody) rigidbody->ApplyMass();
}

// Can run repeatedly, from OnDisable, OnDestroy and the destructor, because each pointer is
// cleared once handled. It asks for the existing world so that teardown does not create a new one;
// without a world the box2d objects are already gone and the pointers are just dropped.
void Collider2D::Detach() {
  PhysicsWorld2D* world = PhysicsWorld2D::Existing();
  if (_fixture && world) _fixture->GetBody()->DestroyFixture(_fixture);
  _fixture = nullptr;
  if (Rigidbody2D* rigidbody = _attached.Get()) {
    std::erase_if(rigidbody->_colliders, [this](const Handle<Collider2D>& c) { return c.Get() == this || !c; });
    rigidbody->ApplyMass();
  }
  _attached = nullptr;
  if (_ownBody && world) {
    world->Remove(*this);
    world->World().DestroyBody(_ownBody);
  }
  _ownBody = nullptr;
}

void Collider2D::PushTransform() {
  if (!_ownBody) return;
  const Vector3 now = PoseOf(GetTransform());
  if (now == _ownBodySynced) return;
  _ownBodySynced = now;
  _ownBody->SetTransform({now.x, now.y}, ToRadians(now.z));
}

void BoxCollider2D::SetSize(Vector2 size) {
  // The floor applies here in local units and again after scaling in Attach, since a scale of 0
  // would flatten the shape.
  _size = {AtLeastMinimum(size.x), AtLeastMinimum(size.y)};
  Refresh();
}

void CircleCollider2D::SetRadius(float radius) {
  _radius = AtLeastMinimum(radius);
  Refresh();
}

}  // namespace engine::physics2d
