#pragma once
// Meshes made in code for scenes that have no authored models: a flat ground plane and the grid
// the low-poly water bends.

#include <memory>

#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace engine::render {

// A flat rectangle of `size.x` by `size.y` units in the x-z plane, centred on the origin and facing
// +y, cut into `cellsX` by `cellsZ` squares of two triangles (at least one each way).
std::shared_ptr<Mesh> MakePlane(Vector2 size, int cellsX = 1, int cellsZ = 1);

}  // namespace engine::render
