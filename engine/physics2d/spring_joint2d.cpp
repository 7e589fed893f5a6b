/*
 * Holds the settings of a spring and builds a Box2D distance joint from them. The setters only
 * mark the joint as out of date, so several changes between two steps cost one rebuild, done by
 * Sync. Enabling registers the spring with the world, and disabling destroys the joint before it
 * unregisters.
 */
#include "engine/physics2d/spring_joint2d.h"

#include <cmath>

#include <box2d/box2d.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics2d/physics_world.h"
#include "engine/physics2d/rigidbody2d.h"

namespace engine::physics2d {

namespace {

float NotNegative(float value) { return std::isfinite(value) && value > 0 ? value : 0; }

// An anchor in an object's local space, as a point of its body's frame.
b2Vec2 BodyFrameAnchor(const Rigidbody2D& body, Vector2 anchor) {
  // A Box2D body has a position and an angle but no scale, so the scale goes into the anchor: 0.25
  // at scale 2 becomes 0.5.
  const Vector3 scale = body.GetTransform().LossyScale();
  return {anchor.x * scale.x, anchor.y * scale.y};
}

}  // namespace

SpringJoint2D::~SpringJoint2D() { ReleaseJoint(); }

void SpringJoint2D::SetAnchor(Vector2 anchor) {
  _anchor = anchor;
  Changed();
}

void SpringJoint2D::SetConnectedAnchor(Vector2 anchor) {
  _connectedAnchor = anchor;
  Changed();
}

void SpringJoint2D::SetConnectedBody(Rigidbody2D* body) {
  _connectedBody = body;
  Changed();
}

void SpringJoint2D::SetAutoConfigureDistance(bool autoConfigure) {
  _autoConfigureDistance = autoConfigure;
  Changed();
}

void SpringJoint2D::SetDistance(float distance) {
  _distance = NotNegative(distance);
  Changed();
}

void SpringJoint2D::SetDampingRatio(float ratio) {
  _dampingRatio = NotNegative(ratio);
  Changed();
}

void SpringJoint2D::SetFrequency(float hertz) {
  _frequency = NotNegative(hertz);
  Changed();
}

void SpringJoint2D::SetEnableCollision(bool enable) {
  _enableCollision = enable;
  Changed();
}

void SpringJoint2D::OnEnable() {
  PhysicsWorld2D::Instance().Add(*this);
  // Only a warning: the spring stays registered, and Sync makes no joint while the body is
  // missing.
  if (!Owner().GetComponent<Rigidbody2D>()) GetEngine().Log().Warning("SpringJoint2D: no Rigidbody2D on " + Describe());
  Changed();
}

void SpringJoint2D::OnDisable() {
  ReleaseJoint();
  if (PhysicsWorld2D* world = PhysicsWorld2D::Existing()) world->Remove(*this);
}

void SpringJoint2D::Sync() {
  // With a connected body but no joint the work goes on even when nothing changed, so a body that
  // was not ready at one step is tried again at the next.
  if (!_dirty && (_joint || !_connectedBody)) return;
  // Released before the checks below, so that a spring that can't be rebuilt keeps no joint with
  // old settings.
  ReleaseJoint();
  _dirty = false;
  Rigidbody2D* own = Owner().GetComponent<Rigidbody2D>();
  Rigidbody2D* connected = _connectedBody.Get();
  // Box2D does not allow a joint from a body to itself.
  if (!own || !own->_body || !connected || !connected->_body || connected == own) return;

  b2DistanceJointDef def;
  def.bodyA = own->_body;
  def.bodyB = connected->_body;
  def.localAnchorA = BodyFrameAnchor(*own, _anchor);
  def.localAnchorB = BodyFrameAnchor(*connected, _connectedAnchor);
  if (_autoConfigureDistance) {
    const b2Vec2 a = def.bodyA->GetWorldPoint(def.localAnchorA);
    const b2Vec2 b = def.bodyB->GetWorldPoint(def.localAnchorB);
    // The measured distance replaces the stored one: bodies at x 0 and 4 with zero anchors give 4.
    _distance = b2Distance(a, b);
  }
  def.length = _distance;
  if (_frequency > 0) {
    // The wide limits leave the length to the spring alone. Stiffness and damping are worked out
    // from the masses the two bodies have now.
    def.minLength = 0;
    def.maxLength = b2_maxFloat;
    b2LinearStiffness(def.stiffness, def.damping, _frequency, _dampingRatio, def.bodyA, def.bodyB);
  } else {
    // Equal limits leave no play, which makes the joint a rigid link.
    def.minLength = def.maxLength = _distance;
  }
  def.collideConnected = _enableCollision;
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  _joint = PhysicsWorld2D::Instance().World().CreateJoint(&def);
}

void SpringJoint2D::ReleaseJoint() {
  // If the world is gone, so is the joint, and only the pointer is cleared.
  if (_joint)
    if (PhysicsWorld2D* world = PhysicsWorld2D::Existing()) world->World().DestroyJoint(_joint);
  _joint = nullptr;
}

}  // namespace engine::physics2d
