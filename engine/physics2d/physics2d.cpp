/*
 * Answers point and ray queries against the box2d world and reads or sets its gravity. RaycastAll
 * does the work: it brings the world up to date with the transforms, collects the shapes
 * containing the origin, adds those the ray meets and sorts them. Raycast takes the first of that
 * list, and OverlapPoint is a Raycast without direction, so all three agree on the order.
 */
#include "engine/physics2d/physics2d.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/core/game_object.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/physics_world.h"
#include "engine/physics2d/rigidbody2d.h"

namespace engine::physics2d {

namespace {

// Rays longer than this are cut to it: box2d needs an end point.
constexpr float LONGEST_RAY = 1e5f;

// Reads back the pointer that the collider stored when it made the fixture.
Collider2D* Owner(b2Fixture* fixture) { return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer); }

RaycastHit2D MakeHit(Collider2D* collider, Vector2 point, Vector2 normal, float distance) {
  return RaycastHit2D{.collider = collider, .rigidbody = collider->AttachedRigidbody(), .point = point,
                      .normal = normal, .distance = distance};
}

// Every shape containing `point`, in the tree's order.
std::vector<Collider2D*> CollidersAt(b2World& world, Vector2 point) {
  struct Query final : b2QueryCallback {
    b2Vec2 point;
    std::vector<Collider2D*> found;
    bool ReportFixture(b2Fixture* fixture) override {
      // The tree query compares bounding boxes, which can overlap the point while the shape does
      // not, so the exact test decides.
      if (fixture->TestPoint(point))
        if (Collider2D* collider = Owner(fixture)) found.push_back(collider);
      return true;
    }
  } query;
  query.point.Set(point.x, point.y);
  b2AABB box;
  // A little slop on each side gives the query box some area around the point.
  box.lowerBound = query.point - b2Vec2(b2_linearSlop, b2_linearSlop);
  box.upperBound = query.point + b2Vec2(b2_linearSlop, b2_linearSlop);
  world.QueryAABB(&query, box);
  return std::move(query.found);
}

}  // namespace

Vector2 Physics2D::Gravity() {
  const b2Vec2 gravity = PhysicsWorld2D::Instance().World().GetGravity();
  return {gravity.x, gravity.y};
}

void Physics2D::SetGravity(Vector2 gravity) { PhysicsWorld2D::Instance().World().SetGravity({gravity.x, gravity.y}); }

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance) {
  PhysicsWorld2D& world = PhysicsWorld2D::Instance();
  // Transforms written since the last step would otherwise be missed.
  world.SyncTransforms();
  const float length = direction.Length();
  // A zero direction stays zero here instead of being divided by its length.
  const Vector2 unit = length > 0 ? direction / length : Vector2{};
  std::vector<RaycastHit2D> hits;
  // box2d's ray cast does not report a shape that the ray starts inside, so these are gathered
  // separately. Their normal points back along the ray and is zero without a direction.
  for (Collider2D* collider : CollidersAt(world.World(), origin)) hits.push_back(MakeHit(collider, origin, -1 * unit, 0));

  if (length > 0 && distance > 0) {
    struct Cast final : b2RayCastCallback {
      std::vector<RaycastHit2D>* hits;
      Vector2 origin;
      float length;
      float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        Collider2D* collider = Owner(fixture);
        if (!collider) return 1;
        // Keeps a collider from being listed twice, for example when it was already found at the
        // origin.
        const bool known = std::any_of(hits->begin(), hits->end(), [collider](const RaycastHit2D& hit) {
          return hit.collider.Get() == collider;
        });
        // The fraction is relative to the cut ray: 0.25 of a length of 8 is a distance of 2.
        if (!known) hits->push_back(MakeHit(collider, {point.x, point.y}, {normal.x, normal.y}, fraction * length));
        return 1;  // keep going: every shape on the ray is wanted
      }
    } cast;
    cast.hits = &hits;
    cast.origin = origin;
    // The default distance is infinite and becomes 1e5 here, which keeps the end point finite.
    cast.length = std::min(distance, LONGEST_RAY);
    const Vector2 end = origin + unit * cast.length;
    world.World().RayCast(&cast, {origin.x, origin.y}, {end.x, end.y});
  }

  // Stable, so hits equal in both distance and z keep the order in which they were found.
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.collider->GetTransform().Position().z < b.collider->GetTransform().Position().z;
  });
  return hits;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance) {
  std::vector<RaycastHit2D> hits = RaycastAll(origin, direction, distance);
  return hits.empty() ? RaycastHit2D{} : hits.front();
}

// The empty direction skips the ray part, which leaves the colliders at the point, lowest z first.
Collider2D* Physics2D::OverlapPoint(Vector2 point) { return Raycast(point, {}).collider.Get(); }

}  // namespace engine::physics2d
