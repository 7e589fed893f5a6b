/*
 * Turns the scene into a Frame that can be drawn without looking at the scene again. Build clears
 * the old frame, picks and orders the cameras, makes a view for each, then adds the light, the
 * instanced draws, the meshes and the particles. Views come before the instanced draws, which are
 * culled against them. The UI is added last and does not depend on a camera.
 */
#include "engine/render/frame_builder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/directional_light.h"
#include "engine/render/low_poly_water.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_effect.h"

namespace engine::render {

namespace {

// Without a light in the scene: a sun high on the left behind the viewer's shoulder.
constexpr Vector3 DEFAULT_SUN_ANGLES{50, -30, 0};
constexpr Color DEFAULT_MESH_COLOR{0.8f, 0.8f, 0.8f, 1};
constexpr Color DEFAULT_INSTANCE_COLOR{0.85f, 0.72f, 0.55f, 1};

MeshShading ShadingOf(const std::string& shaderName) {
  if (shaderName == LowPolyWater::SHADER) return MeshShading::WATER;
  if (shaderName == "Unlit") return MeshShading::UNLIT;
  return MeshShading::LIT;
}

// True when the camera's clear hides everything drawn before it; a depth-only clear or a smaller
// viewport leaves earlier output visible.
bool CoversScreen(const Camera& camera) {
  return camera.GetClear() == CameraClear::COLOR && camera.Viewport() == Rect{0, 0, 1, 1};
}

void AddMeshes(const Engine& engine, Frame& out) {
  engine.ForEachObjectOfType<MeshRenderer>([&out](MeshRenderer& found) {
    MeshRenderer* renderer = &found;
    const std::shared_ptr<const Mesh>& mesh = renderer->GetMesh();
    // Backends rely on each MeshDraw having a mesh with something in it, so incomplete renderers
    // are dropped here.
    if (!renderer->Enabled() || !renderer->SharedMaterial() || !mesh || mesh->Positions().empty() ||
        mesh->Indices().empty())
      return;
    const Material& material = *renderer->SharedMaterial();
    MeshDraw draw{.mesh = mesh, .material = renderer->SharedMaterial(), .shading = ShadingOf(material.ShaderName()),
                  .model = Matrix4::LocalToWorld(renderer->GetTransform()),
                  .color = material.FindColor("_Color").value_or(DEFAULT_MESH_COLOR)};
    draw.normalMatrix = NormalMatrix(draw.model);
    if (draw.shading == MeshShading::WATER) {
      // Without a colour of their own the troughs take the main colour, which makes the water one
      // even colour.
      draw.deepColor = material.FindColor(LowPolyWater::DEEP_COLOR).value_or(draw.color);
      draw.waveHeight = material.GetFloat(LowPolyWater::WAVE_HEIGHT);
      draw.waveSpeed = material.GetFloat(LowPolyWater::WAVE_SPEED);
    }
    // Water is drawn opaque whatever its alpha: the shader blends the troughs itself.
    const bool transparent = draw.shading != MeshShading::WATER && draw.color.a < 1;
    (transparent ? out.transparent : out.opaque).push_back(std::move(draw));
  });
}

void AddInstanced(std::span<const IndirectDraw> draws, Frame& out) {
  for (const IndirectDraw& draw : draws) {
    if (!draw.mesh || !draw.material) continue;
    // One view that sees the box is enough, since the list is shared by all views. The test needs
    // out.views to be filled already.
    const bool seen = std::any_of(out.views.begin(), out.views.end(), [&](const FrameView& view) {
      return BoxInView(view.viewProjection, draw.bounds.center, draw.bounds.size);
    });
    if (!seen) {
      ++out.culledDraws;
      continue;
    }
    out.instanced.push_back({.mesh = draw.mesh, .material = draw.material, .argsBuffer = draw.argsBuffer,
                             .positionBuffer = draw.material->GetBuffer("positionBuffer"),
                             .color = draw.material->FindColor("_Color").value_or(DEFAULT_INSTANCE_COLOR)});
  }
}

}  // namespace

// Empties the lists but leaves size, clear colour, light and time, which Build sets itself.
// Clearing a vector keeps its memory, so reusing one Frame saves allocations.
void Frame::Clear() {
  views.clear();
  instanced.clear();
  opaque.clear();
  transparent.clear();
  particles.clear();
  ui.Clear();
  culledDraws = 0;
}

std::vector<Camera*> CamerasInDrawOrder(const Engine& engine) {
  std::vector<Camera*> cameras;
  engine.ForEachObjectOfType<Camera>([&cameras](Camera& camera) {
    if (camera.Enabled()) cameras.push_back(&camera);
  });
  // Later-made first, so that a stable sort leaves the first-made of equals last, over the others.
  std::reverse(cameras.begin(), cameras.end());
  // Cameras made in the order A (main, depth 0), B (depth 0), C (depth 1) are reversed to C, B, A
  // and sorted to B, A, C.
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
    if (a->Depth() != b->Depth()) return a->Depth() < b->Depth();
    return !a->IsMain() && b->IsMain();
  });
  // Searches from the back for the last camera that wipes the whole screen; the ones before it
  // would be painted over, so drawing them is wasted work.
  const auto covering = std::find_if(cameras.rbegin(), cameras.rend(), [](const Camera* c) { return CoversScreen(*c); });
  // base() points one past the camera found, so one step back keeps that camera itself: in A, B, C
  // with B covering, only A goes.
  if (covering != cameras.rend()) cameras.erase(cameras.begin(), covering.base() - 1);
  return cameras;
}

FrameView MakeView(const Camera& camera, int width, int height) {
  const Rect part = camera.Viewport();
  // Rounded to whole pixels: half of a width of 1001 is 500.5 and becomes 501.
  const Rect viewport{std::round(part.x * static_cast<float>(width)), std::round(part.y * static_cast<float>(height)),
                      std::round(part.width * static_cast<float>(width)), std::round(part.height * static_cast<float>(height))};
  // Taken from the rounded size, so the projection fits the pixels really drawn. A viewport
  // rounded down to no height counts as square instead of dividing by zero.
  const float aspect = viewport.height > 0 ? viewport.width / viewport.height : 1;
  const Transform& transform = camera.GetTransform();
  FrameView view{.view = Matrix4::View(transform.Position(), transform.Rotation()),
                 .projection = Matrix4::Projection(camera, aspect),
                 .right = transform.Right(),
                 .up = transform.Up(),
                 .clear = camera.GetClear(),
                 .clearColor = camera.BackgroundColor(),
                 .viewport = viewport};
  view.viewProjection = view.projection * view.view;
  return view;
}

FrameLight SceneLight() {
  const DirectionalLight* light = DirectionalLight::Main();
  const Vector3 travel = light ? light->GetTransform().Forward() : Quaternion::Euler(DEFAULT_SUN_ANGLES) * Vector3::Forward();
  // Supplies the default colours and intensity only. It belongs to no object and so has no
  // transform to read, which is why the direction is chosen separately above.
  const DirectionalLight fallback;
  const DirectionalLight& used = light ? *light : fallback;
  // The light's forward is the way it travels; shading needs the opposite direction, at unit
  // length.
  return {.toLight = (-travel).Normalized(), .color = used.GetColor() * used.Intensity(), .ambient = used.AmbientColor()};
}

void FrameBuilder::Build(Engine& engine, int width, int height, std::span<const IndirectDraw> draws, Frame& out) {
  out.Clear();
  out.width = std::max(0, width);
  out.height = std::max(0, height);
  // With no pixels to draw on, the frame stays empty, UI included.
  if (out.width == 0 || out.height == 0) return;
  const std::vector<Camera*> cameras = CamerasInDrawOrder(engine);
  // If any camera covers the screen, CamerasInDrawOrder has left it in front, so testing the first
  // one is enough.
  out.clearColor = !cameras.empty() && CoversScreen(*cameras.front()) ? cameras.front()->BackgroundColor() : NO_CAMERA_BACKGROUND;
  for (const Camera* camera : cameras) out.views.push_back(MakeView(*camera, out.width, out.height));
  out.light = SceneLight();
  out.time = static_cast<float>(engine.GetTime().UnscaledTime());
  // Without a camera nothing of the world can be seen, so collecting it is skipped.
  if (!out.views.empty()) {
    AddInstanced(draws, out);
    AddMeshes(engine, out);
    engine.ForEachObjectOfType<ParticleEffect>([&out](ParticleEffect& effect) {
      // Particles of all enabled effects are gathered in the one list of the frame.
      if (effect.Enabled()) EvaluateBurst(effect, out.particles);
    });
  }
  // Outside the camera test, so that menus still show in a scene without a camera.
  _ui.Build(engine, out.ui);
}

}  // namespace engine::render
