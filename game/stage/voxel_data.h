#pragma once
// One voxel of the cube, as a plain record. The cube's grid keeps its voxels packed and hands out
// these records by value.

#include "engine/core/math.h"

struct VoxelData {
  engine::Vector3 Position;  // centre in world space
  float Scale = 0;           // edge length
  bool IsVisible = false;    // on an outer face of the grid or next to a destroyed voxel
  double Health = 0;
};
