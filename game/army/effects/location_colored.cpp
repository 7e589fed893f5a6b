/*
 * Ties a material's colours to the location controller's change event, from Start to OnDestroy,
 * with the lookup and the painting left to subclasses.
 */
#include "game/army/effects/location_colored.h"

#include <string>

#include "engine/core/callback.h"
#include "engine/core/game_object.h"
#include "framework/core/log.h"
#include "game/model/locations_controller.h"

using org::vandrel::corvath::LocationsController;

void LocationColored::Start() {
  LocationsController::Instance().OnChangeLocation().Subscribe(
      engine::Action::Bind(this, &LocationColored::ApplyColors));
  // Looked up before the first ApplyColors, which would otherwise log an error and paint nothing.
  _material = FindMaterial();
  ApplyColors();
}

void LocationColored::OnDestroy() {
  // Binds the same object and method as Start did, to name that subscription.
  LocationsController::Instance().OnChangeLocation().Unsubscribe(
      engine::Action::Bind(this, &LocationColored::ApplyColors));
}

void LocationColored::ApplyColors() {
  if (!_material) {
    org::vandrel::framework::Log::E(std::string(_logTag) + ".ApplyColors", "no material on " + Owner().Path());
    return;
  }
  Paint(*_material, LocationsController::Instance().GetLocationConfig());
}
