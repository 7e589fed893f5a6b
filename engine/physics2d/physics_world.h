#pragma once
// The run's box2d world behind the components (used by this folder only): it keeps the bodies,
// static shapes and springs in step with their transforms and advances at each fixed step.

#include <memory>
#include <vector>

#include "engine/core/connection.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

class b2World;

namespace engine::physics2d {

class Collider2D;
class Rigidbody2D;
class SpringJoint2D;

class PhysicsWorld2D {
 public:
  static constexpr int VELOCITY_ITERATIONS = 8;
  static constexpr int POSITION_ITERATIONS = 3;

  PhysicsWorld2D();
  ~PhysicsWorld2D();

  // The running engine's world, made on first use. Requires a running engine.
  static PhysicsWorld2D& Instance();
  // Null when none was made in this run (or it is gone).
  static PhysicsWorld2D* Existing();

  b2World& World() { return *_world; }

  void Add(Rigidbody2D& body);
  void Add(Collider2D& staticShape);
  void Add(SpringJoint2D& joint);
  void Remove(Rigidbody2D& body);
  void Remove(Collider2D& staticShape);
  void Remove(SpringJoint2D& joint);

  // Moves bodies and static shapes whose transforms were written to, and remakes changed springs.
  void SyncTransforms();
  // One step of `seconds`, then the dynamic bodies' poses go to their transforms.
  void Step(float seconds);

 private:
  class Listener;

  std::unique_ptr<b2World> _world;
  std::unique_ptr<Listener> _listener;
  std::vector<Handle<Rigidbody2D>> _bodies;
  std::vector<Handle<Collider2D>> _staticShapes;
  std::vector<Handle<SpringJoint2D>> _joints;
  ScopedConnection _fixedStep;  // last: let go of the engine's step before the world goes
};

// box2d works in radians.
inline float ToRadians(float degrees) { return degrees * DEG_TO_RAD; }
inline float ToDegrees(float radians) { return radians * RAD_TO_DEG; }

}  // namespace engine::physics2d
