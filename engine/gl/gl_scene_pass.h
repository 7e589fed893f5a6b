#pragma once
// The world part of a frame on the GL: the frame's meshes and particles through one of its views
// (instanced draws are the device's own, as they read its buffers).

#include <cstdint>
#include <vector>

#include "engine/render/frame.h"

namespace engine::gl {

class GlMeshCache;
class GlProgram;
class ProgramLibrary;
struct FrameStats;

// Writes the view and light uniforms the lit programs read.
void ApplyView(GlProgram& program, const render::FrameView& view, const render::FrameLight& light);

class GlScenePass {
 public:
  GlScenePass(ProgramLibrary& programs, GlMeshCache& meshes);
  ~GlScenePass();
  GlScenePass(const GlScenePass&) = delete;
  GlScenePass& operator=(const GlScenePass&) = delete;

  // Opaque meshes first, then the see-through ones, blended.
  void DrawMeshes(const render::Frame& frame, const render::FrameView& view, FrameStats& stats);
  void DrawParticles(const render::Frame& frame, const render::FrameView& view, FrameStats& stats);

 private:
  void DrawMesh(const render::MeshDraw& draw, const render::Frame& frame, const render::FrameView& view, FrameStats& stats);

  ProgramLibrary& _programs;
  GlMeshCache& _meshes;
  std::uint32_t _particleArray = 0, _particleBuffer = 0;  // GL names
  std::vector<float> _particleData;
};

}  // namespace engine::gl
