#include "game/army/effects/ground.h"

#include "engine/core/callback.h"
#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "framework/core/log.h"
#include "game/model/locations_controller.h"

using org::vandrel::corvath::LocationsController;

void Ground::Start() {
  LocationsController::Instance().OnChangeLocation().Subscribe(engine::Action::Bind(this, &Ground::ApplyColors));
  if (auto* renderer = Owner().GetComponent<engine::render::MeshRenderer>()) _material = renderer->SharedMaterial();
  ApplyColors();
}

void Ground::OnDestroy() {
  LocationsController::Instance().OnChangeLocation().Unsubscribe(engine::Action::Bind(this, &Ground::ApplyColors));
}

void Ground::ApplyColors() {
  if (!_material) {
    org::vandrel::framework::Log::E("Ground.ApplyColors", "no material on " + Owner().Path());
    return;
  }
  const LocationConfig& location = LocationsController::Instance().GetLocationConfig();
  _material->SetColor(MAIN_COLOR, location.GroundColor + LocationConfig::AddedColor);
}
