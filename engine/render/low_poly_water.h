#pragma once
// A sheet of water: a grid whose vertices the "Water" shader lifts into slow waves and shades in
// flat facets between two colours, "_DeepColor" in the troughs and "_Color" on the crests. It is a
// mesh renderer, so whoever recolours the water sets those two colours on SharedMaterial().

#include "engine/core/math.h"
#include "engine/render/mesh_renderer.h"

namespace engine::render {

class LowPolyWater : public MeshRenderer {
 public:
  static constexpr const char* SHADER = "Water";
  static constexpr const char* DEEP_COLOR = "_DeepColor";
  static constexpr const char* COLOR = "_Color";
  static constexpr const char* WAVE_HEIGHT = "_WaveHeight";  // units
  static constexpr const char* WAVE_SPEED = "_WaveSpeed";    // radians per second

  struct Def {
    Vector2 size{200, 200};  // units in x and z
    int cells = 64;          // along each side
    float waveHeight = 0.25f;
    float waveSpeed = 1;
    Color deepColor{0.1f, 0.35f, 0.55f, 1};
    Color color{0.25f, 0.6f, 0.75f, 1};
  };

  LowPolyWater();
  explicit LowPolyWater(Def def);
};

}  // namespace engine::render
