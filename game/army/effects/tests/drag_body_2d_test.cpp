/*
 * Tries dragging 2D bodies with the pointer: each test places bodies, pushes pointer events into
 * the engine's input and reads back the dragger, its spring joint and the bodies. Every event is
 * followed by a frame, so the dragger has had a turn before anything is checked. Positions are
 * written in world units and become pixels only on the way into the input, which keeps the
 * expected anchors and positions in one space.
 */
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/physics2d/spring_joint2d.h"
#include "engine/render/camera.h"
#include "game/army/effects/drag_body_2d.h"
#include "game/army/effects/tests/screen_fixture.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::physics2d::BoxCollider2D;
using engine::physics2d::Rigidbody2D;
using engine::physics2d::RigidbodyType2D;

// A 1000 x 500 screen under a main orthographic camera of size 5 at the origin: a pixel is 0.02
// units, and the pixel (500, 250) is the world's origin.
class DragBody2DTest : public effects_testing::ScreenFixture {
 protected:
  DragBody2DTest() : ScreenFixture(1000, 500) {
    OrthographicCamera({0, 0, -10}, "Main Camera").SetMain(true);
    dragger = &scene.CreateObject("Input").AddComponent<DragBody2D>();
  }

  // Half the screen height, 250 pixels, spans 5 units, hence 50 pixels a unit: {2.3, 1.2} becomes
  // the pixel (615, 310).
  static Vector2 Pixel(Vector2 world) { return {500 + world.x * 50, 250 + world.y * 50}; }
  Rigidbody2D& AddBody(Vector2 at, RigidbodyType2D type = RigidbodyType2D::DYNAMIC) {
    GameObject& object = Node("Body", {at.x, at.y, 0});
    object.AddComponent<BoxCollider2D>();
    Rigidbody2D& body = object.AddComponent<Rigidbody2D>(type);
    // Unlike the values a drag sets, 10 and 5, so a test can tell whether the body's own were put
    // back.
    body.SetDrag(0.5f);
    body.SetAngularDrag(0.25f);
    return body;
  }
  void Pointer(engine::PointerPhase phase, Vector2 world) {
    engine.GetInput().PushPointer({phase, Pixel(world), DragBody2D::PRIMARY_POINTER});
    Frame(0.02f);
  }
  void Hold(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / 0.02f); ++i) Frame(0.02f);
  }

  DragBody2D* dragger = nullptr;
};

TEST_F(DragBody2DTest, APressedBodyFollowsThePointerSlowedUntilReleased) {
  Rigidbody2D& body = AddBody({2, 1});
  // Without gravity nothing but the spring pulls on the body, so it can settle at the pointer
  // instead of sagging below it.
  body.SetGravityScale(0);
  Pointer(engine::PointerPhase::DOWN, {2.3f, 1.2f});
  ASSERT_EQ(dragger->DraggedBody(), &body);
  EXPECT_EQ(body.Drag(), 10);
  EXPECT_EQ(body.AngularDrag(), 5);
  engine::physics2d::SpringJoint2D* spring = dragger->SpringJoint();
  ASSERT_NE(spring, nullptr);
  EXPECT_EQ(spring->Owner().Name(), "Rigidbody2D dragger");
  // The pressed point in the body's own space: {2.3, 1.2} less the body's {2, 1} is {0.3, 0.2}.
  EXPECT_NEAR(spring->ConnectedAnchor().x, 0.3f, 1e-4f);
  EXPECT_NEAR(spring->ConnectedAnchor().y, 0.2f, 1e-4f);
  EXPECT_EQ(spring->Frequency(), 2.5f);
  EXPECT_EQ(spring->DampingRatio(), 5);
  EXPECT_FALSE(spring->EnableCollision());

  // The pressed point of the body is brought under the pointer.
  Pointer(engine::PointerPhase::MOVE, {-2.7f, -0.8f});
  Hold(4);
  // The body may have turned on its way, so its pressed point is carried through the transform
  // rather than added to the position.
  const engine::Vector3 held = body.GetTransform().TransformPoint({0.3f, 0.2f, 0});
  EXPECT_NEAR(held.x, -2.7f, 0.1f);
  EXPECT_NEAR(held.y, -0.8f, 0.1f);

  Pointer(engine::PointerPhase::UP, {-2.7f, -0.8f});
  Frame(0.02f);
  EXPECT_EQ(dragger->DraggedBody(), nullptr);
  EXPECT_EQ(body.Drag(), 0.5f);
  EXPECT_EQ(body.AngularDrag(), 0.25f);
  EXPECT_EQ(spring->ConnectedBody(), nullptr);
  EXPECT_FALSE(spring->IsConnected());

  // The next drag reuses the dragger.
  Pointer(engine::PointerPhase::DOWN, Vector2{body.Position().x, body.Position().y});
  // The same joint as before the release, so it was let go of but not destroyed.
  EXPECT_EQ(dragger->SpringJoint(), spring);
  EXPECT_EQ(dragger->DraggedBody(), &body);
}

TEST_F(DragBody2DTest, KinematicBodiesAndEmptySpaceAreNotTaken) {
  Rigidbody2D& kinematic = AddBody({0, 0}, RigidbodyType2D::KINEMATIC);
  Pointer(engine::PointerPhase::DOWN, {0, 0});
  EXPECT_EQ(dragger->DraggedBody(), nullptr);
  EXPECT_EQ(dragger->SpringJoint(), nullptr) << "no dragger without a body to drag";
  Pointer(engine::PointerPhase::UP, {0, 0});
  Pointer(engine::PointerPhase::DOWN, {3, 3});
  EXPECT_EQ(dragger->DraggedBody(), nullptr);
  Pointer(engine::PointerPhase::UP, {3, 3});

  // Under a kinematic body, the dynamic one behind it is taken.
  Rigidbody2D& behind = AddBody({0.2f, 0});
  // The pointer is 0.1 units from both centres, so it presses the two bodies at once.
  Pointer(engine::PointerPhase::DOWN, {0.1f, 0});
  EXPECT_EQ(dragger->DraggedBody(), &behind);
  EXPECT_EQ(kinematic.Drag(), 0.5f);
}

TEST_F(DragBody2DTest, ABodyDestroyedWhileDraggedEndsTheDragQuietly) {
  Rigidbody2D& body = AddBody({0, 0});
  Pointer(engine::PointerPhase::DOWN, {0, 0});
  ASSERT_EQ(dragger->DraggedBody(), &body);
  // The pointer is still down here: the frames that follow run a drag without its body, and the
  // release then finds no body whose drag could be restored.
  body.Owner().Destroy();
  Hold(0.2f);
  Pointer(engine::PointerPhase::UP, {0, 0});
  Frame(0.02f);
  EXPECT_EQ(dragger->DraggedBody(), nullptr);
  // The joint is still there to be asked: it does not go with the body it pulled.
  EXPECT_FALSE(dragger->SpringJoint()->IsConnected());
  EXPECT_TRUE(exceptions.empty());
}

}  // namespace
