#pragma once
// The mining elements as authored assets: one file per element under "MiningElements/", named as
// the game configuration lists it. RegisterMiningElementTemplates registers a template for each
// listed name under the same path, so the stage controller loads "MiningElements/" + name.

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/json_reader.h"
#include "engine/core/math.h"
#include "engine/core/result.h"

// The longest side of an element's voxel grid. The shipped elements have a few dozen voxels a
// side; 256³ still builds at once, while far larger grids stall the stage or exceed the cube.
inline constexpr int MAX_GRID_SIDE = 256;

struct MiningElementConfig {
  engine::Vector3 OutCubes;  // the object's size in grid units
  float KoefSize = 1;        // voxels per grid unit
  float Scale = 1;           // the element's own uniform scale
  float GroundDiametr = 20;
  float CameraField = 45;
  engine::Color VoxelColor;  // the colour the voxels are drawn in

  // Every field is required; sizes and scales must be above 0, the field of view below 180 degrees,
  // and the grid (OutCubes times _koefSize, rounded down) 1 to MAX_GRID_SIDE voxels a side.
  static MiningElementConfig FromJson(const engine::JsonReader& json);
};

// Loads "MiningElements/<name>.json" for every name and registers the template
// "MiningElements/<name>". A missing or broken file registers nothing and comes back as a message
// naming the file and the field.
engine::Result<std::vector<std::string>> RegisterMiningElementTemplates(engine::Engine& engine,
                                                                         const std::vector<std::string>& names);
