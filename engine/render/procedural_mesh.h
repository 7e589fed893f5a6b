#pragma once
// Meshes made in code for scenes that have no authored models: a flat ground plane, the grid the
// low-poly water bends, and the ground disc.

#include <memory>

#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace engine::render {

// A flat rectangle of `size.x` by `size.y` units in the x-z plane, centred on the origin and facing
// +y, cut into `cellsX` by `cellsZ` squares of two triangles (at least one each way).
std::shared_ptr<Mesh> MakePlane(Vector2 size, int cellsX = 1, int cellsZ = 1);

// A low-poly cylinder of diameter 1 and height 1 centred on the origin, its axis along y: a top
// and a bottom cap and `segments` flat side faces (at least 3). Scaled (d, h, d) it is a disc of
// diameter d and thickness h.
std::shared_ptr<Mesh> MakeCylinder(int segments = 48);

}  // namespace engine::render
