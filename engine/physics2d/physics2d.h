#pragma once
// Queries and settings of the running engine's 2-D physics world. The world steps at every fixed
// step of the engine (0.02 s of scaled time), after the components' FixedUpdate.

#include <limits>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/rigidbody2d.h"

namespace engine::physics2d {

struct RaycastHit2D {
  Handle<Collider2D> collider;
  Handle<Rigidbody2D> rigidbody;  // null for a collider without a body
  Vector2 point;
  Vector2 normal;  // zero for a hit at the ray's origin
  float distance = 0;

  explicit operator bool() const { return static_cast<bool>(collider); }
};

class Physics2D {
 public:
  static constexpr float DEFAULT_GRAVITY_Y = -9.81f;

  // Units per second squared.
  static Vector2 Gravity();
  static void SetGravity(Vector2 gravity);

  // Every collider on the ray from `origin` along `direction` up to `distance`, nearest first;
  // colliders containing the origin come first at distance 0. A zero direction (or distance) asks
  // for the colliders at the point `origin`. Equal distances go by the colliders' world z, lowest
  // first.
  static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction,
                                              float distance = std::numeric_limits<float>::infinity());
  // The first of RaycastAll; an empty hit when there is none.
  static RaycastHit2D Raycast(Vector2 origin, Vector2 direction,
                              float distance = std::numeric_limits<float>::infinity());
  // The first collider containing `point` (as RaycastAll orders them), or null.
  static Collider2D* OverlapPoint(Vector2 point);
};

}  // namespace engine::physics2d
