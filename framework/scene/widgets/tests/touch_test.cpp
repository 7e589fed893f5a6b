// Touch hooks by touch type, and the 3-D preview that turns by itself and by drags.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/templates.h"
#include "engine/core/transform.h"
#include "framework/scene/widgets/object_3d_preview.h"
#include "framework/scene/widgets/tests/widgets_fixture.h"
#include "framework/scene/widgets/touch_behaviour.h"

namespace org::vandrel::framework::scene::testing {
namespace {

using engine::PointerPhase;

// Logs the hooks in call order as text, with a move's horizontal delta cut to a whole number, so
// one vector comparison checks both order and distances.
class Recorder : public TouchBehaviour {
 public:
  explicit Recorder(TouchType type) : TouchBehaviour(type) {}
  std::vector<std::string> hooks;

 protected:
  void OnTouchedBegan(const engine::ui::PointerEventData&) override { hooks.push_back("began"); }
  void OnTouchedMoved(const engine::ui::PointerEventData& data) override {
    hooks.push_back("moved " + std::to_string(static_cast<int>(data.delta.x)));
  }
  void OnTouchedEnded(const engine::ui::PointerEventData&) override { hooks.push_back("ended"); }
};

using TouchTest = WidgetsFixture;

TEST_F(TouchTest, TheTouchTypeDecidesWhichEventEndsATouch) {
  struct Case {
    TouchType type;
    bool drag;
    std::vector<std::string> hooks;
  };
  // The moves go from x = 300 to 340 and then to 325, hence 40 and -15: each delta counts from the
  // previous position, not from the press.
  const Case cases[] = {
      {TouchType::POINTER_UP, false, {"began", "ended"}},
      {TouchType::POINTER_UP, true, {"began", "moved 40", "moved -15", "ended"}},
      {TouchType::END_DRAG, false, {"began"}},  // a tap begins a touch that never ends
      {TouchType::END_DRAG, true, {"began", "moved 40", "moved -15", "ended"}},
  };
  for (const Case& c : cases) {
    // Every case gets a full-screen area of its own, destroyed at the end of the pass so that it
    // cannot take the next case's pointer events.
    engine::GameObject& area = Area("Area");
    auto& recorder = area.AddComponent<Recorder>(c.type);
    Frame(FRAME);
    Pointer(PointerPhase::DOWN, {300, 300});
    if (c.drag) {
      Pointer(PointerPhase::MOVE, {340, 300});
      Pointer(PointerPhase::MOVE, {325, 310});
    }
    // Lifts where the last move ended, so the lift brings no further movement.
    Pointer(PointerPhase::UP, c.drag ? engine::Vector2{325, 310} : engine::Vector2{300, 300});
    EXPECT_EQ(recorder.hooks, c.hooks) << static_cast<int>(c.type) << " drag " << c.drag;
    area.Destroy();
    Frame(FRAME);
  }
}

TEST_F(TouchTest, ConvertPosToTransformIsInTheRectanglesOwnSpace) {
  engine::GameObject& area = Area("Area");
  auto& recorder = area.AddComponent<Recorder>(TouchType::POINTER_UP);
  Frame(FRAME);
  // The full-screen rectangle's pivot is the screen's centre.
  EXPECT_EQ(recorder.ConvertPosToTransform({640, 360}), (engine::Vector2{0, 0}));
  // Offsets from the centre: 700 - 640 = 60 and 300 - 360 = -60.
  EXPECT_EQ(recorder.ConvertPosToTransform({700, 300}), (engine::Vector2{60, -60}));
  engine::GameObject& bare = scene.CreateObject("Bare");
  // With no RectTransform to convert into, the result is the zero vector.
  EXPECT_EQ(bare.AddComponent<Recorder>(TouchType::POINTER_UP).ConvertPosToTransform({700, 300}), (engine::Vector2{}));
}

// Sets up a preview over a plain node, with no camera, so these tests cover the turning and the
// shown object but not the viewport.
class PreviewTest : public WidgetsFixture {
 protected:
  PreviewTest() {
    engine.GetTemplates().Register("Box", [](engine::GameObject& root) { root.SetName("Box"); });
    node = &scene.CreateObject("Node");
    // Set before the preview is added, because its Awake copies these angles; the x of 10 lets a
    // test see that turning leaves the tilt alone.
    node->GetTransform().SetLocalEulerAngles({10, 20, 0});
    preview = &Area("Preview").AddComponent<Object3DPreview>(Object3DPreview::Def{.parent = node});
    Frame(FRAME);
  }
  float Turn() const { return node->GetTransform().LocalEulerAngles().y; }

  engine::GameObject* node = nullptr;
  Object3DPreview* preview = nullptr;
};

TEST_F(PreviewTest, TurnsByItselfExceptWhileTouchedAndAgainstTheDrag) {
  // Read rather than taken as 20, since the constructor has already run a frame.
  const float start = Turn();
  Frames(10);  // a second of game time
  // Ten frames of 0.1 s at 30 degrees per second.
  EXPECT_NEAR(Turn(), start + 30, 1e-2f);
  EXPECT_NEAR(node->GetTransform().LocalEulerAngles().x, 10, 1e-3f);

  Pointer(PointerPhase::DOWN, {600, 300});
  // Read after the press, because Pointer runs a frame itself.
  const float touched = Turn();
  Frames(5);
  EXPECT_NEAR(Turn(), touched, 1e-3f) << "a touch pauses the turning";
  Pointer(PointerPhase::MOVE, {700, 300});  // 100 px right: 30 degrees back
  EXPECT_NEAR(Turn(), touched - 30, 1e-2f);
  Pointer(PointerPhase::UP, {700, 300});
  // The default touch type ends the touch at the lift, even after a drag.
  EXPECT_FALSE(preview->IsTouch());

  const float lifted = Turn();
  // Changes only the angle the preview keeps; the node is written by the next tick.
  preview->SetRotation(90);
  EXPECT_EQ(Turn(), lifted) << "the new angle waits for the next turn";
  Frame(FRAME);
  // 90 plus one frame's turn, 30 * 0.1 = 3.
  EXPECT_NEAR(Turn(), 93, 1e-2f);

  preview->Owner().SetActive(false);
  Frames(5);
  // OnDisable has taken the preview off the Updater, so no tick reaches it.
  EXPECT_NEAR(Turn(), 93, 1e-2f) << "an inactive preview is still";
}

TEST_F(PreviewTest, AddObjectReplacesTheShownObject) {
  // The scales 2 and 1 differ on purpose of the call only; AddObject ignores the argument.
  engine::GameObject* first = preview->AddObject("Box", 2);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Parent(), node);
  engine::GameObject* second = preview->AddObject("Box", 1);
  // A frame passes before the children are counted, so that the destroyed object is gone from the
  // node.
  Frame(FRAME);
  EXPECT_EQ(node->ChildCount(), 1u) << "the first one is destroyed";
  EXPECT_EQ(preview->Shown(), second);
  EXPECT_EQ(preview->AddObject(""), nullptr);
  Frame(FRAME);
  EXPECT_EQ(node->ChildCount(), 0u);
  // Nothing is shown at this point, so the call only fails and logs its error.
  EXPECT_EQ(preview->AddObject("Missing"), nullptr);
  EXPECT_TRUE(Logged(Log::LogType::ERROR, "Object3DPreview.AddObject no template 'Missing'"));
}

}  // namespace
}  // namespace org::vandrel::framework::scene::testing
