#include "game/army/effects/water.h"

#include "engine/core/callback.h"
#include "engine/core/game_object.h"
#include "engine/render/low_poly_water.h"
#include "framework/core/log.h"
#include "game/model/locations_controller.h"

using engine::render::LowPolyWater;
using org::vandrel::corvath::LocationsController;

namespace {

constexpr engine::Color CREST_DARKENING{0.2f, 0.2f, 0.2f, 1};

engine::Color Minus(engine::Color p, engine::Color q) { return {p.r - q.r, p.g - q.g, p.b - q.b, p.a - q.a}; }

}  // namespace

void Water::Start() {
  LocationsController::Instance().OnChangeLocation().Subscribe(engine::Action::Bind(this, &Water::ApplyColors));
  if (auto* water = Owner().GetComponent<LowPolyWater>()) _material = water->SharedMaterial();
  ApplyColors();
}

void Water::OnDestroy() {
  LocationsController::Instance().OnChangeLocation().Unsubscribe(engine::Action::Bind(this, &Water::ApplyColors));
}

void Water::ApplyColors() {
  if (!_material) {
    org::vandrel::framework::Log::E("Water.ApplyColors", "no water material on " + Owner().Path());
    return;
  }
  const LocationConfig& location = LocationsController::Instance().GetLocationConfig();
  const engine::Color deep = location.WaterColor + LocationConfig::AddedColor;
  _material->SetColor(LowPolyWater::DEEP_COLOR, deep);
  _material->SetColor(LowPolyWater::COLOR, Minus(deep, CREST_DARKENING));
}
