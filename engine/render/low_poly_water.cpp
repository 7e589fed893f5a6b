/*
 * Sets up the water as a flat grid and a material of its own, so recolouring one sheet leaves
 * others as they were.
 */
#include "engine/render/low_poly_water.h"

#include <memory>

#include "engine/render/procedural_mesh.h"

namespace engine::render {

LowPolyWater::LowPolyWater() : LowPolyWater(Def{}) {}

LowPolyWater::LowPolyWater(Def def) {
  // One cell count serves both axes: 200 units over 64 cells makes squares of 3.125.
  SetMesh(MakePlane(def.size, def.cells, def.cells));
  auto material = std::make_shared<Material>(SHADER);
  material->SetColor(DEEP_COLOR, def.deepColor);
  material->SetColor(COLOR, def.color);
  material->SetFloat(WAVE_HEIGHT, def.waveHeight);
  material->SetFloat(WAVE_SPEED, def.waveSpeed);
  SetSharedMaterial(std::move(material));
}

}  // namespace engine::render
