#pragma once
// A spring between a point of this object's Rigidbody2D and a point of the connected body. The
// spring pulls the points towards `Distance` apart with the given frequency and damping ratio; a
// frequency of 0 holds them exactly at that distance. Without a connected body it holds nothing.
// Changes take effect at the next fixed step.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/physics2d/rigidbody2d.h"

class b2Joint;

namespace engine::physics2d {

class PhysicsWorld2D;

class SpringJoint2D : public Component {
 public:
  ~SpringJoint2D() override;

  // In this object's local space (its scale applies).
  Vector2 Anchor() const { return _anchor; }
  void SetAnchor(Vector2 anchor);
  // In the connected object's local space.
  Vector2 ConnectedAnchor() const { return _connectedAnchor; }
  void SetConnectedAnchor(Vector2 anchor);
  Rigidbody2D* ConnectedBody() const { return _connectedBody.Get(); }
  void SetConnectedBody(Rigidbody2D* body);
  // When set, the distance is taken from the anchors' distance when the spring is made.
  bool AutoConfigureDistance() const { return _autoConfigureDistance; }
  void SetAutoConfigureDistance(bool autoConfigure);
  float Distance() const { return _distance; }
  void SetDistance(float distance);
  float DampingRatio() const { return _dampingRatio; }
  void SetDampingRatio(float ratio);
  // Oscillations per second; 0 is a rigid link.
  float Frequency() const { return _frequency; }
  void SetFrequency(float hertz);
  // Whether the two bodies still collide with each other.
  bool EnableCollision() const { return _enableCollision; }
  void SetEnableCollision(bool enable);

  // The spring acts in the world: both bodies exist and the last changes were applied.
  bool IsConnected() const { return _joint != nullptr; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { OnDisable(); }

 private:
  friend class PhysicsWorld2D;

  void Changed() { _dirty = true; }
  // Makes the spring again when something changed; the world calls it before each step.
  void Sync();
  void ReleaseJoint();
  void ForgetJoint() {
    _joint = nullptr;
    _dirty = true;
  }

  Vector2 _anchor;
  Vector2 _connectedAnchor;
  Handle<Rigidbody2D> _connectedBody;
  bool _autoConfigureDistance = true;
  float _distance = 1;
  float _dampingRatio = 0;
  float _frequency = 1;
  bool _enableCollision = false;
  bool _dirty = true;
  b2Joint* _joint = nullptr;  // owned by the world
};

}  // namespace engine::physics2d
