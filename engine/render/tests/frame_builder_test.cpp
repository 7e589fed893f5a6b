// The frame the engine hands a backend, as the headless device records it: which cameras draw and
// in what order, which meshes and instanced draws are in it and how.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/tests/engine_fixture.h"
#include "engine/render/camera.h"
#include "engine/render/frame_builder.h"
#include "engine/render/graphics.h"
#include "engine/render/headless_render_device.h"
#include "engine/render/low_poly_water.h"
#include "engine/render/mesh_renderer.h"

namespace engine::render {
namespace {

// Fixes the screen at 1280 by 720, so that viewports can be checked in exact pixels, and turns on
// recording before any frame is drawn. Tests fill the scene, call Drawn() and inspect the record
// it returns.
class FrameBuilderTest : public testing::EngineFixture {
 protected:
  FrameBuilderTest() {
    engine.App().screenWidth = 1280;
    engine.App().screenHeight = 720;
    Graphics::Headless()->SetRecordFrames(true);
  }
  // The type is written render::Frame because the plain name finds the fixture's Frame() function,
  // which is what runs the frame here.
  const render::Frame& Drawn() {
    Frame();
    return Graphics::Headless()->LastFrame();
  }
  // Each camera's background tells it apart in the frame's views.
  Camera& AddCamera(float tag, float depth, CameraClear clear = CameraClear::COLOR) {
    GameObject& object = scene.CreateObject("Camera");
    // From z = −10 the unrotated camera sees the origin, while z = −100 lies behind it; the
    // culling test depends on both.
    object.GetTransform().SetPosition({0, 0, -10});
    Camera& camera = object.AddComponent<Camera>();
    camera.SetBackgroundColor({tag, 0, 0, 1});
    camera.SetDepth(depth);
    camera.SetClear(clear);
    return camera;
  }
  // Reads the tags back from the red channel in view order, so one comparison checks both which
  // cameras drew and in what sequence.
  static std::vector<float> Tags(const render::Frame& frame) {
    std::vector<float> tags;
    for (const FrameView& view : frame.views) tags.push_back(view.clearColor.r);
    return tags;
  }
};

// The cameras at depths 2 and 1 are made in that order, so the expected 0.2, 0.4, 0.3 can only
// come from sorting by depth. The last two have the highest depths and would end the list if they
// counted; one is off as a component, the other through its object.
TEST_F(FrameBuilderTest, CamerasDrawByDepthAndThoseHiddenOrOffAreLeftOut) {
  AddCamera(0.1f, -1);  // covered by the main camera's full clear
  AddCamera(0.2f, 0).SetMain(true);
  AddCamera(0.3f, 2, CameraClear::DEPTH).SetViewport({0.5f, 0.5f, 0.5f, 0.5f});
  AddCamera(0.4f, 1, CameraClear::NOTHING);
  AddCamera(0.5f, 5).SetEnabled(false);
  AddCamera(0.6f, 6).Owner().SetActive(false);
  const render::Frame& frame = Drawn();
  EXPECT_EQ(Tags(frame), (std::vector<float>{0.2f, 0.4f, 0.3f}));
  EXPECT_FLOAT_EQ(frame.clearColor.r, 0.2f) << "the first view fills the screen";
  // The third view is the depth-2 camera: half of 1280 is 640 and half of 720 is 360, for the
  // corner and the size alike.
  EXPECT_EQ(frame.views[2].viewport, (Rect{640, 360, 640, 360}));
  EXPECT_EQ(frame.views[0].viewport, (Rect{0, 0, 1280, 720}));
}

// Clearing only depth keeps a later camera from covering the earlier ones, so no view drops out
// and the order alone is tested.
TEST_F(FrameBuilderTest, OnEqualDepthTheMainCameraThenTheFirstMadeDrawsLast) {
  AddCamera(0.1f, 0, CameraClear::DEPTH);
  AddCamera(0.2f, 0, CameraClear::DEPTH);
  EXPECT_EQ(Tags(Drawn()), (std::vector<float>{0.2f, 0.1f}));
  // Made last, this camera would draw first by age; ending up last shows that being main outranks
  // the order of creation.
  AddCamera(0.3f, 0, CameraClear::DEPTH).SetMain(true);
  EXPECT_EQ(Tags(Drawn()), (std::vector<float>{0.2f, 0.1f, 0.3f}));
}

TEST_F(FrameBuilderTest, WithoutACameraOnlyTheUiIsDrawn) {
  GameObject& object = scene.CreateObject("Mesh");
  // A mesh that could be drawn has to be present, or the empty opaque list would prove nothing.
  object.AddComponent<MeshRenderer>(Mesh::UnitCube(), std::make_shared<Material>("Lit"));
  const render::Frame& frame = Drawn();
  EXPECT_TRUE(frame.views.empty());
  EXPECT_TRUE(frame.opaque.empty());
  EXPECT_EQ(frame.clearColor, NO_CAMERA_BACKGROUND);
}

TEST_F(FrameBuilderTest, MeshesSplitByTransparencyAndOnlyLiveOnesAreIn) {
  AddCamera(0.1f, 0).SetMain(true);
  // Each object gets its own material, so alphas don't mix, and stands at x equal to the length of
  // its name. "solid", "glass" and "water" have five letters each, hence the 5 expected in At(0,
  // 3), the x translation.
  auto add = [&](const std::string& name, const char* shader, float alpha) -> MeshRenderer& {
    auto material = std::make_shared<Material>(shader);
    material->SetColor("_Color", {1, 1, 1, alpha});
    GameObject& object = scene.CreateObject(name);
    object.GetTransform().SetPosition({static_cast<float>(name.size()), 0, 0});
    return object.AddComponent<MeshRenderer>(Mesh::UnitCube(), material);
  };
  add("solid", "Lit", 1);
  add("glass", "Lit", 0.5f);
  add("water", LowPolyWater::SHADER, 0.5f);
  add("off", "Lit", 1).SetEnabled(false);
  add("asleep", "Lit", 1).Owner().SetActive(false);
  // These two are live and enabled but have nothing to draw: one lacks a material, the other has a
  // mesh without sub-meshes.
  add("bare", "Lit", 1).SetSharedMaterial(nullptr);
  add("hollow", "Lit", 1).SetMesh(std::make_shared<Mesh>(MeshDef{}));
  const render::Frame& frame = Drawn();
  ASSERT_EQ(frame.opaque.size(), 2u);
  ASSERT_EQ(frame.transparent.size(), 1u);
  EXPECT_EQ(frame.opaque[0].shading, MeshShading::LIT);
  EXPECT_EQ(frame.opaque[1].shading, MeshShading::WATER) << "water is drawn opaque whatever its alpha";
  EXPECT_FLOAT_EQ(frame.opaque[0].model.At(0, 3), 5) << "placed at its object";
  EXPECT_FLOAT_EQ(frame.transparent[0].model.At(0, 3), 5);
  EXPECT_FLOAT_EQ(frame.opaque[1].model.At(0, 3), 5);
}

// Issues one instanced draw a frame with the given bounds.
class Issuer : public Component {
 public:
  Bounds bounds;
  // Each issuer owns its material, so the buffer bound for one draw doesn't show up on another.
  std::shared_ptr<Material> material = std::make_shared<Material>("Voxel");
  // A draw belongs to a single frame, so it is issued again on every update.
  void Update() override {
    Graphics::Device().DrawMeshInstancedIndirect({.mesh = Mesh::UnitCube(), .material = material, .bounds = bounds});
  }
};

TEST_F(FrameBuilderTest, InstancedDrawsOutsideEveryViewAreCulled) {
  Camera& camera = AddCamera(0.1f, 0);
  camera.SetMain(true);
  Issuer& seen = scene.CreateObject("Seen").AddComponent<Issuer>();
  seen.bounds = {{0, 0, 0}, {1, 1, 1}};
  // No buffer is created for id 7; the test only follows the number from the material's property
  // into the recorded draw.
  seen.material->SetBuffer("positionBuffer", BufferId{7});
  scene.CreateObject("Behind").AddComponent<Issuer>().bounds = {{0, 0, -100}, {1, 1, 1}};
  const render::Frame& frame = Drawn();
  ASSERT_EQ(frame.instanced.size(), 1u);
  EXPECT_EQ(frame.instanced[0].positionBuffer, BufferId{7});
  EXPECT_EQ(frame.culledDraws, 1);
  // With its only camera off, the frame has no view left, so the draw that was kept before must go
  // too.
  camera.SetEnabled(false);
  EXPECT_TRUE(Drawn().instanced.empty()) << "nothing looks at them";
}

}  // namespace
}  // namespace engine::render
