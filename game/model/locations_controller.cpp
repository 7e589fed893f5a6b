/*
 * Keeps an index into the configured locations: Init derives it from the stage and NextLocation
 * moves it on by one. GetLocationConfig looks the entry up afresh on each call.
 */
#include "game/model/locations_controller.h"

#include "engine/core/run_singleton.h"
#include "framework/core/log.h"
#include "game/model/user_data_controller.h"

namespace org::vandrel::corvath {

LocationsController& LocationsController::Instance() { return engine::RunSingleton<LocationsController>::Instance(); }

void LocationsController::Init() {
  const int count = static_cast<int>(GameConfig::Locations().size());
  // Stages share a location in pairs: with 3 locations, stages 4 and 5 give index 2, and 6 and 7
  // wrap to 0.
  const int stage = pellmoor::controllers::UserDataController::Instance().Stage();
  // The configuration loader refuses an empty list; the guard keeps a missing install from dividing by 0.
  _currentLocationIndex = count > 0 ? (stage / 2) % count : 0;
  // The remainder keeps the sign of the stage: -2 with 3 locations gives -1, which becomes 2.
  if (_currentLocationIndex < 0) _currentLocationIndex += count;
}

void LocationsController::NextLocation() {
  const int count = static_cast<int>(GameConfig::Locations().size());
  _currentLocationIndex += 1;
  if (_currentLocationIndex >= count) _currentLocationIndex = 0;
  _onChangeLocation.Raise();
}

const LocationConfig& LocationsController::GetLocationConfig() const {
  const auto& locations = GameConfig::Locations();
  if (_currentLocationIndex < static_cast<int>(locations.size())) return locations[_currentLocationIndex];
  static const LocationConfig none{};
  framework::Log::E("LocationsController.LocationConfig", "no locations configured");
  return none;
}

}  // namespace org::vandrel::corvath
