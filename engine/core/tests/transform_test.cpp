// World and local placement through a parent chain, rotations and turning to look at a point.

#include <gtest/gtest.h>

#include "engine/core/tests/engine_fixture.h"

namespace engine {
namespace {

// Checks placement and rotation against values worked out by hand. Expected vectors are compared
// component by component within a tolerance, since rotations go through trigonometry and rarely
// come out exact. The quaternion test needs no engine; the others place objects in the fixture's
// scene and read local and world values back through the parent chain.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(QuaternionTest, EulerRoundTripsAndRotatesAsDocumented) {
  const Vector3 angles[] = {{0, 0, 0}, {30, 0, 0}, {0, 45, 0}, {0, 0, 60}, {10, 20, 30}, {350, 200, 5}};
  for (Vector3 degrees : angles) {
    Quaternion q = Quaternion::Euler(degrees);
    Quaternion back = Quaternion::Euler(q.EulerAngles());
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1, not the components.
    EXPECT_NEAR(std::fabs(Quaternion::Dot(q, back)), 1.0f, 1e-5f) << degrees.x << " " << degrees.y << " " << degrees.z;
  }
  ExpectNear(Quaternion::Euler({0, 90, 0}) * Vector3::Forward(), {1, 0, 0});
  ExpectNear(Quaternion::Euler({90, 0, 0}) * Vector3::Forward(), {0, -1, 0});
  ExpectNear(Quaternion::Euler({0, 0, 90}) * Vector3::Right(), {0, 1, 0});
  // The direction is parallel to the usual up vector, which leaves the roll undefined; forward
  // must still come out right.
  ExpectNear(Quaternion::LookRotation({0, 1, 0}) * Vector3::Forward(), {0, 1, 0});  // looking along up
}

class TransformTest : public testing::EngineFixture {};

TEST_F(TransformTest, WorldValuesComposeThroughParents) {
  GameObject& parent = scene.CreateObject("Parent");
  parent.GetTransform().SetLocalPosition({1, 2, 3});
  parent.GetTransform().SetLocalEulerAngles({0, 90, 0});
  parent.GetTransform().SetLocalScale({2, 2, 2});
  GameObject& child = parent.CreateChild("Child");
  child.GetTransform().SetLocalPosition({0, 0, 1});
  Transform& t = child.GetTransform();

  // The child's (0, 0, 1) is scaled to (0, 0, 2), turned by 90 degrees to (2, 0, 0) and moved by
  // (1, 2, 3).
  ExpectNear(t.Position(), {3, 2, 3});
  ExpectNear(t.Forward(), {1, 0, 0});
  ExpectNear(t.LossyScale(), {2, 2, 2});
  ExpectNear(t.InverseTransformPoint(t.TransformPoint({0.5f, -1, 4})), {0.5f, -1, 4});

  t.SetPosition({1, 2, 5});
  // The way back: (1, 2, 5) - (1, 2, 3) = (0, 0, 2), turned back to (-2, 0, 0) and halved.
  ExpectNear(t.LocalPosition(), {-1, 0, 0});
  t.SetRotation(Quaternion::Identity());
  ExpectNear(t.Forward(), {0, 0, 1});
  // The local turn has to cancel the parent's 90 degrees, and -90 is reported as 270.
  ExpectNear(t.LocalEulerAngles(), {0, 270, 0});
}

TEST_F(TransformTest, LookAtTurnsForwardToThePoint) {
  Transform& t = scene.CreateObject("Soldier").GetTransform();
  t.SetPosition({5, 0, 0});
  t.LookAt({0, 0, 0});
  ExpectNear(t.Forward(), {-1, 0, 0});
  ExpectNear(t.Up(), {0, 1, 0});
  Quaternion before = t.Rotation();
  t.LookAt({5, 0, 0});  // its own position: no direction, no change
  EXPECT_EQ(t.Rotation(), before);
}

}  // namespace
}  // namespace engine
