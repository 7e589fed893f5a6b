// Draws a small scene with the shared GL device through a real OpenGL context and reads the
// picture back: a block of voxels drawn by one instanced indirect draw where the camera looks, a
// lit ground plane, and UI on top.
// Skips itself when no OpenGL 3.3 context can be made (no display, no driver).

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/tests/engine_fixture.h"
#include "engine/desktop/input_pump.h"
#include "engine/desktop/run_windowed.h"
#include "engine/desktop/sdl_window.h"
#include "engine/gl/gl_render_device.h"
#include "engine/render/camera.h"
#include "engine/render/directional_light.h"
#include "engine/render/graphics.h"
#include "engine/render/headless_render_device.h"
#include "engine/render/low_poly_water.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_effect.h"
#include "engine/render/procedural_mesh.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_root.h"

namespace engine::desktop {
namespace {

using gl::FrameStats;
using gl::GlRenderDevice;

using render::BufferId;
using render::Graphics;
using render::IndirectArgs;

struct Entry {
  float x, y, z, scale;
};

// Issues one instanced indirect draw a frame, as the game's voxel drawers do.
class BlockDrawer : public Component {
 public:
  std::shared_ptr<const render::Mesh> mesh = render::Mesh::UnitCube();
  std::shared_ptr<render::Material> material = std::make_shared<render::Material>("Voxel");
  BufferId positions, args;
  render::Bounds bounds{{0, 0.75f, 0}, {1.5f, 1.5f, 1.5f}};

  void Build(const std::vector<Entry>& entries, IndirectArgs words) {
    render::RenderDevice& device = Graphics::Device();
    positions = device.CreateBuffer({.kind = render::BufferKind::STRUCTURED,
                                     .count = static_cast<std::uint32_t>(entries.size()), .stride = sizeof(Entry)});
    std::span<Entry> place = device.BeginWrite<Entry>(positions, entries.size());
    std::copy(entries.begin(), entries.end(), place.begin());
    device.EndWrite(positions);
    material->SetBuffer("positionBuffer", positions);
    args = device.CreateBuffer({.kind = render::BufferKind::INDIRECT_ARGUMENTS, .count = 1, .stride = render::INDIRECT_ARGS_STRIDE});
    device.SetData(args, std::span<const IndirectArgs>(&words, 1));
  }
  void Update() override {
    Graphics::Device().DrawMeshInstancedIndirect(
        {.mesh = mesh, .material = material, .argsBuffer = args, .bounds = bounds});
  }
};

struct Rgb {
  int r, g, b;
};

class PictureTest : public engine::testing::EngineFixture {
 protected:
  static constexpr int WIDTH = 320, HEIGHT = 240;

  void SetUp() override {
    std::string error;
    window = SdlWindow::Open({.width = WIDTH, .height = HEIGHT, .resizable = false, .hidden = true, .vsync = false}, error);
    if (!window) GTEST_SKIP() << "no OpenGL 3.3 context: " << error;
    auto owned = std::make_unique<GlRenderDevice>();
    device = owned.get();
    device->SetTargetSize(window->PixelWidth(), window->PixelHeight());
    ApplyScreenSize(engine, window->PixelWidth(), window->PixelHeight());
    Graphics::SetDevice(std::move(owned));
  }
  void TearDown() override {
    // The device's GL objects go before the context does.
    if (window) Graphics::SetDevice(nullptr);
  }

  // With CORVATH_PICTURE_DUMP set, the frame is also written there as a PPM image to look at.
  void Dump(const char* name) const {
    const char* folder = std::getenv("CORVATH_PICTURE_DUMP");
    if (!folder) return;
    const std::vector<std::uint8_t> p = device->ReadPixels(0, 0, WIDTH, HEIGHT);
    std::ofstream out(std::string(folder) + "/" + name + ".ppm", std::ios::binary);
    out << "P6\n" << WIDTH << " " << HEIGHT << "\n255\n";
    for (int y = HEIGHT - 1; y >= 0; --y)
      for (int x = 0; x < WIDTH; ++x) out.write(reinterpret_cast<const char*>(&p[(static_cast<std::size_t>(y) * WIDTH + x) * 4]), 3);
  }

  Rgb Pixel(int x, int y) const {
    const std::vector<std::uint8_t> p = device->ReadPixels(x, y, 1, 1);
    return p.empty() ? Rgb{-1, -1, -1} : Rgb{p[0], p[1], p[2]};
  }
  // Pixels of the area whose three channels are all above 200.
  int WhitePixels(int x, int y, int width, int height) const {
    const std::vector<std::uint8_t> p = device->ReadPixels(x, y, width, height);
    int count = 0;
    for (std::size_t i = 0; i + 3 < p.size(); i += 4) count += p[i] > 200 && p[i + 1] > 200 && p[i + 2] > 200;
    return count;
  }
  // Pixels of the area whose three channels are all below 40.
  int DarkPixels(int x, int y, int width, int height) const {
    const std::vector<std::uint8_t> p = device->ReadPixels(x, y, width, height);
    int count = 0;
    for (std::size_t i = 0; i + 3 < p.size(); i += 4) count += p[i] < 40 && p[i + 1] < 40 && p[i + 2] < 40;
    return count;
  }

  // Camera above and in front of the origin, looking at it; a sun shining in along the view, down
  // a little; a 3×3×3 red block of half-unit voxels at the origin; a green ground below it.
  void BuildScene(render::Projection projection) {
    GameObject& cameraObject = scene.CreateObject("Camera");
    cameraObject.GetTransform().SetPosition({0, 6, -8});
    cameraObject.GetTransform().LookAt({0, 0.5f, 0});
    camera = &cameraObject.AddComponent<render::Camera>();
    camera->SetProjection(projection);
    camera->SetOrthographicSize(4);
    camera->SetBackgroundColor({0.2f, 0.3f, 0.8f, 1});
    camera->SetMain(true);

    GameObject& sun = scene.CreateObject("Sun");
    sun.GetTransform().SetRotation(Quaternion::LookRotation(Vector3{0, -0.5f, 1}.Normalized()));
    render::DirectionalLight& light = sun.AddComponent<render::DirectionalLight>();
    light.SetAmbientColor({0.3f, 0.3f, 0.3f, 1});
    light.SetColor(Color::White());

    GameObject& ground = scene.CreateObject("Ground");
    auto groundMaterial = std::make_shared<render::Material>("Standard");
    groundMaterial->SetColor("_Color", {0.1f, 0.8f, 0.1f, 1});
    ground.AddComponent<render::MeshRenderer>(render::MakePlane({30, 30}, 4, 4), groundMaterial);

    std::vector<Entry> entries;
    for (int i = -1; i <= 1; ++i)
      for (int j = 0; j < 3; ++j)
        for (int k = -1; k <= 1; ++k) entries.push_back({i * 0.5f, 0.25f + j * 0.5f, k * 0.5f, 0.5f});
    block = &scene.CreateObject("Block").AddComponent<BlockDrawer>();
    block->material->SetColor("_Color", {0.9f, 0.1f, 0.1f, 1});
    block->Build(entries, {.indexCountPerInstance = 36, .instanceCount = static_cast<std::uint32_t>(entries.size())});

    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<ui::UiRoot>();
    auto place = [](GameObject& object, Vector2 position, Vector2 size) {
      auto& rect = object.AddComponent<ui::RectTransform>();
      rect.SetAnchors({0, 0}, {0, 0});
      rect.SetPivot({0, 0});
      rect.SetAnchoredPosition(position);
      rect.SetSizeDelta(size);
    };
    GameObject& labelObject = canvas.CreateChild("Label");
    place(labelObject, {10, 10}, {180, 50});
    label = &labelObject.AddComponent<ui::Text>();
    label->SetText("Щит AB");
    label->SetFontSize(40);
    GameObject& barObject = canvas.CreateChild("Bar");
    place(barObject, {220, 10}, {80, 40});
    auto& bar = barObject.AddComponent<ui::Image>();
    bar.SetColor({1, 0, 1, 1});
    bar.SetFillAmount(0.5f);
  }

  std::unique_ptr<SdlWindow> window;
  GlRenderDevice* device = nullptr;
  render::Camera* camera = nullptr;
  BlockDrawer* block = nullptr;
  ui::Text* label = nullptr;
};

class ProjectionTest : public PictureTest, public ::testing::WithParamInterface<render::Projection> {};

TEST_P(ProjectionTest, TheBlockIsWhereTheCameraLooksOnItsGroundUnderItsLabel) {
  BuildScene(GetParam());
  Frame();
  Dump(GetParam() == render::Projection::PERSPECTIVE ? "perspective" : "orthographic");
  const FrameStats& stats = device->LastFrameStats();
  EXPECT_EQ(stats.instancedDraws, 1);
  EXPECT_EQ(stats.instances, 27);
  EXPECT_EQ(stats.droppedDraws, 0);

  // The sun lights the faces turned to the camera: culling keeps those, not the dark far sides.
  const Rgb centre = Pixel(WIDTH / 2, HEIGHT / 2 + 5);
  EXPECT_GT(centre.r, 150);
  EXPECT_LT(centre.g, 60);
  EXPECT_LT(centre.b, 60);

  // Between the camera and the block: the ground, lit green.
  const Rgb ground = Pixel(WIDTH / 2, 70);
  EXPECT_GT(ground.g, ground.r + 60);
  EXPECT_GT(ground.g, ground.b + 60);

  if (GetParam() == render::Projection::PERSPECTIVE) {
    const Rgb sky = Pixel(WIDTH / 2, HEIGHT - 2);
    EXPECT_NEAR(sky.r, 51, 2);
    EXPECT_NEAR(sky.g, 77, 2);
    EXPECT_NEAR(sky.b, 204, 2);
  }

  // The label's glyphs are drawn white over the ground, not a filled box.
  const int white = WhitePixels(10, 10, 180, 50);
  EXPECT_GT(white, 300);
  EXPECT_LT(white, 180 * 50 / 2);
  // The bar is filled from the left to its middle.
  const Rgb filled = Pixel(230, 30), empty = Pixel(290, 30);
  EXPECT_TRUE(filled.r > 240 && filled.g < 15 && filled.b > 240);
  EXPECT_FALSE(empty.r > 240 && empty.g < 15 && empty.b > 240);

  // Looking away, the block leaves the picture; without text, no white pixels are left there.
  camera->GetTransform().LookAt({0, 6, -20});
  label->SetText("");
  Frame();
  EXPECT_EQ(device->LastFrameStats().instancedDraws, 0) << "culled by its bounds";
  const Rgb away = Pixel(WIDTH / 2, HEIGHT / 2 + 5);
  EXPECT_FALSE(away.r > 150 && away.g < 60);
  EXPECT_EQ(WhitePixels(10, 10, 180, 50), 0);
}

INSTANTIATE_TEST_SUITE_P(Cameras, ProjectionTest,
                         ::testing::Values(render::Projection::PERSPECTIVE, render::Projection::ORTHOGRAPHIC),
                         [](const auto& info) {
                           return info.param == render::Projection::PERSPECTIVE ? "Perspective" : "Orthographic";
                         });

TEST_F(PictureTest, AnOutlinedLabelKeepsItsWhiteGlyphsInsideADarkRim) {
  BuildScene(render::Projection::PERSPECTIVE);
  Frame();
  const int plainWhite = WhitePixels(10, 10, 180, 50);
  EXPECT_EQ(DarkPixels(10, 10, 180, 50), 0) << "lit ground, white glyphs";

  label->SetOutline({0, 0, 0, 1}, 3);
  Frame();
  Dump("outlined_label");
  const int rim = DarkPixels(10, 10, 180, 50);
  EXPECT_GT(rim, plainWhite / 2) << "a rim round every glyph";
  EXPECT_GT(WhitePixels(10, 10, 180, 50), plainWhite * 3 / 4) << "the glyphs are drawn over their rim";

  // The rim fades with the label.
  label->SetColor({1, 1, 1, 0});
  Frame();
  EXPECT_EQ(DarkPixels(10, 10, 180, 50), 0);

  // A shadow alone darkens the side it is moved to: the glyphs' tops stand near y = 52.
  label->SetColor(Color::White());
  label->SetOutline({0, 0, 0, 1}, 0);
  for (float dy : {-4.0f, 4.0f}) {
    label->SetShadow({0, 0, 0, 1}, {0, dy});
    Frame();
    EXPECT_GT(DarkPixels(10, 10, 180, 50), 0) << dy;
    EXPECT_EQ(DarkPixels(10, 54, 180, 6) > 0, dy > 0) << dy;
  }
}

TEST_F(PictureTest, ASecondCameraDrawsIntoItsViewportAsItsClearSays) {
  BuildScene(render::Projection::PERSPECTIVE);
  Frame();
  const Rgb alone = Pixel(280, 200);
  GameObject& overlayObject = scene.CreateObject("Overlay");
  overlayObject.GetTransform().SetPosition({0, 100, 0});
  overlayObject.GetTransform().SetRotation(Quaternion::LookRotation(Vector3::Up()));  // at the empty sky
  render::Camera& overlay = overlayObject.AddComponent<render::Camera>();
  overlay.SetDepth(1);
  overlay.SetViewport({0.5f, 0.5f, 0.5f, 0.5f});
  overlay.SetBackgroundColor({1, 1, 0, 1});
  Frame();
  EXPECT_EQ(device->LastFrameStats().views, 2);
  const Rgb yellow = Pixel(280, 200);
  EXPECT_GT(yellow.r, 240);
  EXPECT_GT(yellow.g, 240);
  EXPECT_LT(yellow.b, 20);
  const Rgb ground = Pixel(WIDTH / 2, 70);
  EXPECT_GT(ground.g, ground.r + 60) << "outside the viewport the main camera's picture stays";

  overlay.SetClear(render::CameraClear::DEPTH);
  Frame();
  const Rgb kept = Pixel(280, 200);
  EXPECT_EQ(std::tie(kept.r, kept.g, kept.b), std::tie(alone.r, alone.g, alone.b)) << "nothing of its own in view";
}

TEST_F(PictureTest, DrawsThatWouldReadOutsideTheirBuffersAreDropped) {
  BuildScene(render::Projection::PERSPECTIVE);
  struct Case {
    const char* name;
    IndirectArgs args;
  };
  const Case cases[] = {
      {"more instances than entries", {.indexCountPerInstance = 36, .instanceCount = 28}},
      {"indices past the mesh", {.indexCountPerInstance = 36, .instanceCount = 1, .startIndex = 6}},
      {"a base vertex past the mesh", {.indexCountPerInstance = 36, .instanceCount = 1, .baseVertex = 1}},
  };
  for (const Case& c : cases) {
    Graphics::Device().SetData(block->args, std::span<const IndirectArgs>(&c.args, 1));
    Frame();
    EXPECT_EQ(device->LastFrameStats().droppedDraws, 1) << c.name;
    EXPECT_EQ(device->LastFrameStats().instancedDraws, 0) << c.name;
  }
  // A released position buffer takes its draws with it.
  const IndirectArgs good{.indexCountPerInstance = 36, .instanceCount = 27};
  Graphics::Device().SetData(block->args, std::span<const IndirectArgs>(&good, 1));
  Graphics::Device().ReleaseBuffer(block->positions);
  Frame();
  EXPECT_EQ(device->LastFrameStats().droppedDraws, 1);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(PictureTest, ARebuiltBlockDrawsFromTheStorageOfTheOneItReplaced) {
  BuildScene(render::Projection::PERSPECTIVE);
  Frame();
  const std::uint64_t made = device->GlBuffersMade();
  // As a voxel drawer rebuilds: release, then make the new buffers at once, one voxel fewer.
  Graphics::Device().ReleaseBuffer(block->positions);
  Graphics::Device().ReleaseBuffer(block->args);
  std::vector<Entry> entries;
  for (int i = 0; i < 26; ++i) entries.push_back({(i % 3 - 1) * 0.5f, 0.25f + (i / 9) * 0.5f, (i / 3 % 3 - 1) * 0.5f, 0.5f});
  block->Build(entries, {.indexCountPerInstance = 36, .instanceCount = 26});
  Frame();
  EXPECT_EQ(device->GlBuffersMade(), made);
  EXPECT_EQ(device->LastFrameStats().instances, 26);
  EXPECT_GT(Pixel(WIDTH / 2, HEIGHT / 2 + 5).r, 150) << "drawn from what was written into the reused storage";
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(PictureTest, WaterTakesItsColoursAndABurstShowsWhereItPlays) {
  GameObject& cameraObject = scene.CreateObject("Camera");
  cameraObject.GetTransform().SetPosition({0, 10, 0});
  cameraObject.GetTransform().SetEulerAngles({90, 0, 0});  // straight down
  cameraObject.AddComponent<render::Camera>().SetMain(true);
  GameObject& water = scene.CreateObject("Water");
  render::LowPolyWater& sheet = water.AddComponent<render::LowPolyWater>();
  sheet.SharedMaterial()->SetColor(render::LowPolyWater::DEEP_COLOR, {0, 0, 0.9f, 1});
  sheet.SharedMaterial()->SetColor(render::LowPolyWater::COLOR, {0, 0.2f, 0.9f, 1});
  // A burst that stays where it starts: every particle a white dot at the object, off-centre.
  GameObject& effectObject = scene.CreateObject("Burst");
  effectObject.GetTransform().SetPosition({2, 5, 0});
  effectObject.SetActive(false);
  render::ParticleEffect& effect = effectObject.AddComponent<render::ParticleEffect>();
  effect.SetSettings({.count = 10, .duration = 5, .lifetime = 5, .startSpeed = 0, .startSize = 1.5f, .gravity = 0,
                      .startColor = Color::White(), .endColor = Color::White()});

  Frame();
  const Rgb sea = Pixel(WIDTH / 2, HEIGHT / 2);
  EXPECT_GT(sea.b, 100);
  EXPECT_GT(sea.b, sea.r + 60);
  // +x is to the right on screen also when looking down: 2 units at 5 units' distance under a 60°
  // view is 0.52 of the half-width, 83 pixels right of the centre.
  const int burstX = WIDTH / 2 + 83;
  EXPECT_LT(Pixel(burstX, HEIGHT / 2).r, 100) << "nothing there before it plays";
  effectObject.SetActive(true);
  Frame();
  EXPECT_EQ(device->LastFrameStats().particles, 10);
  Dump("water");
  const Rgb dot = Pixel(burstX, HEIGHT / 2);
  EXPECT_GT(dot.r, 200);
  EXPECT_GT(dot.g, 200);
}

TEST_F(PictureTest, BuffersKeepTheContractOfTheHeadlessDevice) {
  // The same calls on both devices must succeed or be refused alike.
  auto run = [this](render::RenderDevice& device) {
    std::vector<int> results;
    const std::size_t errorsBefore = errors.size();
    const BufferId empty = device.CreateBuffer({.count = 0, .stride = 16});
    const BufferId huge = device.CreateBuffer({.count = 1u << 30, .stride = 16});
    const BufferId small = device.CreateBuffer({.count = 2, .stride = 16});
    const BufferId args = device.CreateBuffer({.kind = render::BufferKind::INDIRECT_ARGUMENTS, .count = 1, .stride = 20});
    results.insert(results.end(), {empty.IsValid(), huge.IsValid(), small.IsValid(), args.IsValid()});
    const std::vector<std::byte> bytes(48);
    results.push_back(device.SetBufferData(small, std::span(bytes).first(32)));
    results.push_back(device.SetBufferData(small, bytes));  // too many
    results.push_back(device.SetBufferSubData(small, 16, std::span(bytes).first(16)));
    results.push_back(device.SetBufferSubData(small, 24, std::span(bytes).first(16)));  // past the end
    results.push_back(device.SetBufferSubData(small, 40, {}));                          // starts past the end
    results.push_back(device.SetBufferSubData(args, 4, std::span(bytes).first(16)));
    results.push_back(static_cast<int>(device.BeginWrite(small, 48).size()));
    results.push_back(static_cast<int>(device.BeginWrite(small, 32).size()));
    device.EndWrite(small);
    device.EndWrite(small);  // not being written
    results.push_back(static_cast<int>(device.BeginWrite(args, 0).size()));
    device.EndWrite(args);
    device.ReleaseBuffer(small);
    device.ReleaseBuffer(small);  // ignored
    results.push_back(device.SetBufferData(small, std::span(bytes).first(16)));
    device.ReleaseBuffer(args);
    results.push_back(static_cast<int>(errors.size() - errorsBefore));
    return results;
  };
  render::HeadlessRenderDevice headless;
  EXPECT_EQ(run(*device), run(headless));
}

TEST_F(PictureTest, ALostContextDrawsNothingAndItsReturnShowsTheSamePicture) {
  // Losing frees every GL object, as a lost context would have: a restore that forgot one draws
  // from a deleted name and shows it.
  BuildScene(render::Projection::PERSPECTIVE);
  Frame();
  const Rgb blockBefore = Pixel(WIDTH / 2, HEIGHT / 2 + 5);
  const int glyphsBefore = WhitePixels(10, 10, 180, 50);
  ASSERT_GT(blockBefore.r, 150);
  ASSERT_GT(glyphsBefore, 0);
  const std::uint64_t drawn = device->FramesDrawn();

  device->ContextLost();
  Frame();
  Frame();
  EXPECT_EQ(device->FramesDrawn(), drawn);
  EXPECT_TRUE(device->ReadPixels(0, 0, 1, 1).empty());
  // Buffers made and written meanwhile are there when it comes back: the block moves aside and
  // back, by a whole write and by a part.
  std::vector<Entry> aside(27, Entry{20, 0, 0, 0.5f});
  Graphics::Device().SetData(block->positions, std::span<const Entry>(aside));
  std::vector<Entry> back;
  for (int i = -1; i <= 1; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = -1; k <= 1; ++k) back.push_back({i * 0.5f, 0.25f + j * 0.5f, k * 0.5f, 0.5f});
  Graphics::Device().SetDataAt(block->positions, 0, std::span<const Entry>(back));
  const BufferId args = Graphics::Device().CreateBuffer(
      {.kind = render::BufferKind::INDIRECT_ARGUMENTS, .count = 1, .stride = render::INDIRECT_ARGS_STRIDE});
  const IndirectArgs words{.indexCountPerInstance = 36, .instanceCount = 27};
  Graphics::Device().SetData(args, std::span<const IndirectArgs>(&words, 1));
  block->args = args;

  device->ContextRestored();
  Frame();
  EXPECT_EQ(device->FramesDrawn(), drawn + 1);
  const Rgb blockAfter = Pixel(WIDTH / 2, HEIGHT / 2 + 5);
  EXPECT_EQ(std::tie(blockAfter.r, blockAfter.g, blockAfter.b), std::tie(blockBefore.r, blockBefore.g, blockBefore.b));
  EXPECT_EQ(WhitePixels(10, 10, 180, 50), glyphsBefore) << "the font atlas is back";
  EXPECT_EQ(device->LastFrameStats().instances, 27);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// Asks the engine to stop after a few frames, as a game's quit button would.
class QuitAfter : public Component {
 public:
  int frames = 3;
  int seen = 0;
  void Update() override {
    if (++seen == frames) GetEngine().RequestQuit();
  }
};

class RunWindowedTest : public engine::testing::EngineFixture {};

TEST_F(RunWindowedTest, RunsFramesOnTheWindowsDeviceAndHandsBackAHeadlessOne) {
  {
    std::string error;
    if (!SdlWindow::Open({.hidden = true}, error)) GTEST_SKIP() << "no OpenGL 3.3 context: " << error;
  }
  QuitAfter* quitter = nullptr;
  bool deviceWasTheWindows = false;
  const int status = RunWindowed(engine, {.width = 200, .height = 100, .vsync = false, .onStart = [&] {
                                            deviceWasTheWindows = Graphics::Headless() == nullptr;
                                            quitter = &scene.CreateObject("Quit").AddComponent<QuitAfter>();
                                          }});
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(deviceWasTheWindows);
  ASSERT_NE(quitter, nullptr);
  EXPECT_EQ(quitter->seen, 3);
  EXPECT_EQ(engine.App().screenWidth, 200) << "the UI lays out on the window's pixels";
  EXPECT_NE(Graphics::Headless(), nullptr);
}

}  // namespace
}  // namespace engine::desktop
