#pragma once
// One frame as a plain description: what a backend uploads and draws, and all it needs to know.
// The engine builds it at Present (see frame_builder.h); a backend keeps no view of the scene.
//
// A backend clears the whole target to `clearColor`, then for each view in order clears its
// viewport as the view asks and draws, through that view, the instanced draws, the opaque meshes,
// the transparent ones (blended, without depth writes) and the particles (camera-facing, blended);
// last it draws the UI over the whole target. World maths is the view_math.h convention.

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/render/gpu_buffer.h"
#include "engine/render/indirect_draw.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/particle_burst.h"
#include "engine/render/view_math.h"
#include "engine/ui/ui_draw_list.h"

namespace engine::render {

// Through one camera.
struct FrameView {
  Matrix4 view, projection, viewProjection;
  Vector3 right, up;  // world axes of the screen, for camera-facing quads
  CameraClear clear = CameraClear::COLOR;
  Color clearColor;
  Rect viewport;  // pixels, lower-left origin
};

struct FrameLight {
  Vector3 toLight;  // unit vector towards the sun
  Color color;      // sun colour × intensity
  Color ambient;
};

// How a mesh material's shader name is drawn: "Water" and "Unlit" have their own, every other name
// is lit.
enum class MeshShading { LIT, UNLIT, WATER };

struct MeshDraw {
  std::shared_ptr<const Mesh> mesh;  // never null or empty; every sub-mesh is drawn
  std::shared_ptr<const Material> material;
  MeshShading shading = MeshShading::LIT;
  Matrix4 model;
  std::array<float, 9> normalMatrix{};  // see NormalMatrix
  Color color;                          // "_Color"
  // Water only: the colour of the troughs and the waves' height (units) and speed (radians per second).
  Color deepColor;
  float waveHeight = 0, waveSpeed = 0;
};

// An instanced indirect draw inside every view's volume (by its bounds). The backend checks the
// arguments against the buffers as they stand and drops a draw that would read outside them.
struct InstancedDraw {
  std::shared_ptr<const Mesh> mesh;
  std::shared_ptr<const Material> material;
  BufferId argsBuffer;
  BufferId positionBuffer;  // the material's "positionBuffer": x, y, z, scale per instance
  Color color;              // the material's "_Color"
};

struct Frame {
  int width = 0, height = 0;  // pixels
  Color clearColor;           // of the whole target, before any view
  std::vector<FrameView> views;  // drawn in order
  FrameLight light;
  float time = 0;  // unscaled seconds, for moving water
  std::vector<InstancedDraw> instanced;
  std::vector<MeshDraw> opaque, transparent;
  std::vector<Particle> particles;
  ui::UiDrawList ui;
  int culledDraws = 0;  // instanced draws outside every view

  void Clear();
};

}  // namespace engine::render
