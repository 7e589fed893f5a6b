/*
 * Runs small scenes through the engine and compares the outcome with hand-calculated physics. The
 * cases cover falling and turning, drag and contact, point and ray queries, and springs through
 * connecting, letting go and losing their body. Each test places boxes with AddBox, advances time
 * with RunFor and then reads transforms, velocities or hits. Tolerances leave room for the error
 * of fixed stepping.
 */
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/core/tests/engine_fixture.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/physics2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/physics2d/spring_joint2d.h"

namespace engine::physics2d {
namespace {

class Physics2DTest : public engine::testing::EngineFixture {
 protected:
  // The collider is added before the body, so it is already there when the body's Awake looks for
  // colliders to take over.
  Rigidbody2D& AddBox(Vector2 at, RigidbodyType2D type = RigidbodyType2D::DYNAMIC, float z = 0) {
    GameObject& object = scene.CreateObject("Box");
    object.GetTransform().SetPosition({at.x, at.y, z});
    object.AddComponent<BoxCollider2D>();
    return object.AddComponent<Rigidbody2D>(type);
  }
  void RunFor(float seconds) {
    // Adding a half rounds to the nearest frame count; a quotient just under a whole number would
    // otherwise lose a frame. One second gives 50 frames.
    for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i) Frame(0.02f);
  }
};

TEST_F(Physics2DTest, OnlyDynamicBodiesFallAndTheTransformFollowsInXYAndZRotation) {
  struct Case {
    RigidbodyType2D type;
    bool falls;
  };
  for (const Case& c : {Case{RigidbodyType2D::DYNAMIC, true}, Case{RigidbodyType2D::KINEMATIC, false},
                        Case{RigidbodyType2D::STATIC, false}}) {
    // The depth of 3 is there to show that the write-back leaves z alone.
    Rigidbody2D& body = AddBox({0, 10}, c.type, 3);
    body.SetAngularVelocity(c.falls ? 90 : 0);
    RunFor(1);
    const Vector3 position = body.GetTransform().Position();
    EXPECT_EQ(position.z, 3);
    if (c.falls) {
      // Free fall, stepped: close to g t² / 2 after one second.
      EXPECT_NEAR(position.y, 10 - 9.81f / 2, 0.15f);
      // The default angular drag of 0.05 takes about 2.5 % off the angle over the second, leaving
      // about 87.75 degrees.
      EXPECT_NEAR(body.GetTransform().EulerAngles().z, 90 * (1 - 0.05f / 2), 3);
    } else {
      EXPECT_EQ(position.y, 10);
    }
    // The next case uses the same spot, so this box has to be gone first.
    body.Owner().Destroy();
    Frame(0.02f);
  }
}

TEST_F(Physics2DTest, DragSlowsABodyAndAStaticShapeStopsIt) {
  Rigidbody2D& free = AddBox({0, 0});
  Rigidbody2D& damped = AddBox({5, 0});
  for (Rigidbody2D* body : {&free, &damped}) {
    // Without gravity, drag is the only thing that can change the speed.
    body->SetGravityScale(0);
    body->SetVelocity({0, 10});
  }
  damped.SetDrag(10);
  RunFor(0.5f);
  EXPECT_NEAR(free.Velocity().y, 10, 1e-3f);
  // That factor is about 0.0105, so roughly 0.1 of the 10 units per second remains.
  EXPECT_LT(damped.Velocity().y, 0.2f);  // (1 / (1 + 10 · 0.02))^25 of it is left

  GameObject& floor = scene.CreateObject("Floor");
  floor.GetTransform().SetPosition({20, -1, 0});
  // The floor has no Rigidbody2D, so this also covers a collider that stands alone.
  floor.AddComponent<BoxCollider2D>(Vector2{10, 1});
  Rigidbody2D& falling = AddBox({20, 3});
  // The fall of 3 units takes about 0.8 seconds, which leaves time to settle.
  RunFor(2);
  EXPECT_NEAR(falling.GetTransform().Position().y, 0, 0.05f);  // resting on the floor's top at -0.5
}

TEST_F(Physics2DTest, QueriesFindShapesAtAPointAndAlongARayInOrder) {
  Rigidbody2D& front = AddBox({0, 0}, RigidbodyType2D::DYNAMIC, -1);
  Rigidbody2D& back = AddBox({0.2f, 0}, RigidbodyType2D::KINEMATIC, 1);
  GameObject& wall = scene.CreateObject("Wall");
  wall.GetTransform().SetPosition({5, 0, 0});
  CircleCollider2D& wallShape = wall.AddComponent<CircleCollider2D>(1.0f);

  // A zero direction asks for the shapes at the point. The boxes span x from -0.5 to 0.5 and from
  // -0.3 to 0.7, so both contain 0.1.
  std::vector<RaycastHit2D> atPoint = Physics2D::RaycastAll({0.1f, 0}, {});
  ASSERT_EQ(atPoint.size(), 2u);
  EXPECT_EQ(atPoint[0].rigidbody.Get(), &front);  // lower z first
  EXPECT_EQ(atPoint[1].rigidbody.Get(), &back);
  EXPECT_EQ(Physics2D::OverlapPoint({3, 3}), nullptr);

  std::vector<RaycastHit2D> alongX = Physics2D::RaycastAll({-3, 0}, {1, 0});
  ASSERT_EQ(alongX.size(), 3u);
  // From x = -3 to the front box's left side at -0.5.
  EXPECT_NEAR(alongX[0].distance, 2.5f, 1e-3f);
  EXPECT_EQ(alongX[2].collider.Get(), &wallShape);
  EXPECT_EQ(alongX[2].rigidbody.Get(), nullptr);
  // The circle of radius 1 around x = 5 is first met at 4.
  EXPECT_NEAR(alongX[2].point.x, 4, 1e-3f);
  // A ray of length 2 ends at x = -1, short of the first box.
  EXPECT_EQ(Physics2D::RaycastAll({-3, 0}, {1, 0}, 2).size(), 0u);

  // A transform write moves the shape for the next query; a destroyed body leaves none behind.
  wall.GetTransform().SetPosition({0, 8, 0});
  // No frame runs between the write and the query, so the query itself has to pick up the move.
  EXPECT_EQ(Physics2D::OverlapPoint({0, 8}), &wallShape);
  front.Owner().Destroy();
  Frame(0.02f);
  EXPECT_EQ(Physics2D::RaycastAll({0.1f, 0}, {}).size(), 1u);
}

TEST_F(Physics2DTest, SpringPullsTheConnectedBodyToTheAnchorUntilDisconnected) {
  // A kinematic holder is not moved by the joint, so all of the pull shows in the load.
  Rigidbody2D& holder = AddBox({0, 0}, RigidbodyType2D::KINEMATIC);
  SpringJoint2D& spring = holder.Owner().AddComponent<SpringJoint2D>();
  Rigidbody2D& load = AddBox({4, 0});
  load.GetTransform().SetLocalScale(2);
  load.SetDrag(10);
  load.SetAngularDrag(5);
  // Otherwise the distance set next would be replaced by the measured one when the joint is made.
  spring.SetAutoConfigureDistance(false);
  spring.SetDistance(0);
  spring.SetFrequency(2.5f);
  spring.SetDampingRatio(5);
  spring.SetConnectedAnchor({0.25f, 0});  // half a unit right of the load's centre, at scale 2
  spring.SetConnectedBody(&load);
  // The joint is made at the next step, not by the setter.
  EXPECT_FALSE(spring.IsConnected());
  RunFor(3);
  EXPECT_TRUE(spring.IsConnected());
  // Hanging from its anchor point: that point sits just under the holder.
  const Vector3 anchorWorld = load.GetTransform().TransformPoint({0.25f, 0, 0});
  EXPECT_NEAR(anchorWorld.x, 0, 0.1f);
  // The spring's stretch under the weight is g / (2π · 2.5)², about 0.04.
  EXPECT_NEAR(anchorWorld.y, -0.05f, 0.1f);  // sagging a little, still settling

  const float hangingY = load.GetTransform().Position().y;
  spring.SetConnectedBody(nullptr);
  RunFor(0.5f);
  EXPECT_FALSE(spring.IsConnected());
  // With a drag of 10 the fall levels off near 0.98 units per second, which gives about 0.39 units
  // in half a second.
  EXPECT_LT(load.GetTransform().Position().y, hangingY - 0.3f);  // falling, slowed by its drag

  // A rigid link (frequency 0) keeps the authored distance.
  spring.SetFrequency(0);
  spring.SetDistance(3);
  spring.SetConnectedAnchor({});
  spring.SetConnectedBody(&load);
  RunFor(2);
  // Both anchors are now at the centres, so the distance between the objects is the length of the
  // link.
  EXPECT_NEAR(Vector3::Distance(load.GetTransform().Position(), holder.GetTransform().Position()), 3, 0.05f);

  // The joint has to go with its body, and the spring must cope with the steps that follow.
  load.Owner().Destroy();
  RunFor(0.1f);
  EXPECT_FALSE(spring.IsConnected());
  EXPECT_TRUE(exceptions.empty());
}

}  // namespace
}  // namespace engine::physics2d
