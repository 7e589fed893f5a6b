#pragma once
// The world part of a frame: which camera looks, how the scene is lit, and the drawing of mesh
// renderers and particle bursts (instanced voxel draws are the device's own).

#include <epoxy/gl.h>

#include <vector>

#include "engine/core/math.h"
#include "engine/desktop/view_math.h"
#include "engine/render/particle_burst.h"

namespace engine {
class Engine;
}
namespace engine::render {
class Camera;
}

namespace engine::desktop {

class GlMeshCache;
class GlProgram;
class ProgramLibrary;
struct FrameStats;

struct SceneView {
  Matrix4 viewProjection;
  Vector3 cameraRight, cameraUp;  // world axes of the screen, for camera-facing quads
  Vector3 toLight;                // unit vector towards the sun
  Color light;                    // sun colour × intensity
  Color ambient;
  float time = 0;                 // unscaled seconds, for moving water
};

// The enabled camera of an active object with the highest depth; on equal depth the main one, then
// the first made. Null when there is none.
render::Camera* PickCamera(const Engine& engine);
// The view through `camera` onto a `width` × `height` target, lit by the scene's light.
SceneView MakeSceneView(Engine& engine, const render::Camera& camera, int width, int height);
// Writes the view and light uniforms the lit programs read.
void ApplyView(GlProgram& program, const SceneView& view);

class GlScenePass {
 public:
  GlScenePass(ProgramLibrary& programs, GlMeshCache& meshes);
  ~GlScenePass();
  GlScenePass(const GlScenePass&) = delete;
  GlScenePass& operator=(const GlScenePass&) = delete;

  // Opaque renderers first, then those whose "_Color" is see-through, blended.
  void DrawMeshRenderers(const Engine& engine, const SceneView& view, FrameStats& stats);
  void DrawParticles(const Engine& engine, const SceneView& view, FrameStats& stats);

 private:
  ProgramLibrary& _programs;
  GlMeshCache& _meshes;
  GLuint _particleArray = 0, _particleBuffer = 0;
  std::vector<render::Particle> _particles;
  std::vector<float> _particleData;
};

}  // namespace engine::desktop
