/*
 * Finds the material of the low-poly water on its object and writes two colours into it, the
 * second derived from the first.
 */
#include "game/army/effects/water.h"

#include "engine/core/game_object.h"
#include "engine/render/low_poly_water.h"
#include "game/model/game_config_data.h"

using engine::render::LowPolyWater;

namespace {

// The alpha of 1 takes back what the added colour puts on, so a location alpha of 1 becomes 2 in
// the deep colour and 1 here.
constexpr engine::Color CREST_DARKENING{0.2f, 0.2f, 0.2f, 1};

engine::Color Minus(engine::Color p, engine::Color q) { return {p.r - q.r, p.g - q.g, p.b - q.b, p.a - q.a}; }

}  // namespace

std::shared_ptr<engine::render::Material> Water::FindMaterial() {
  auto* water = Owner().GetComponent<LowPolyWater>();
  return water ? water->SharedMaterial() : nullptr;
}

void Water::Paint(engine::render::Material& material, const LocationConfig& location) {
  const engine::Color deep = location.WaterColor + LocationConfig::AddedColor;
  material.SetColor(LowPolyWater::DEEP_COLOR, deep);
  material.SetColor(LowPolyWater::COLOR, Minus(deep, CREST_DARKENING));
}
