#pragma once
// One instanced indirect draw: copies of a sub-mesh, as many as the arguments buffer says, placed
// by the material's shader. Mesh and material are shared with the caller and must stay unchanged
// until the frame is presented.

#include <memory>

#include "engine/core/math.h"
#include "engine/render/gpu_buffer.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine::render {

// An axis-aligned box in world units; draws whose box is outside the view are skipped.
struct Bounds {
  Vector3 center;
  Vector3 size;
  friend constexpr bool operator==(Bounds a, Bounds b) = default;
};

struct IndirectDraw {
  std::shared_ptr<const Mesh> mesh;  // null draws nothing
  int subMeshIndex = 0;
  std::shared_ptr<const Material> material;  // null draws nothing
  BufferId argsBuffer;  // one IndirectArgs element, read when the device draws
  Bounds bounds;
};

}  // namespace engine::render
