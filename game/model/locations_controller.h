#pragma once
// Picks the current location (the colours of ground and water) from the stage number.

#include "engine/core/event.h"
#include "game/model/game_config.h"

namespace org::vandrel::corvath {

class LocationsController {
 public:
  static LocationsController& Instance();

  // Index = (stage div 2) mod location count; raises nothing.
  void Init();
  // The next location, wrapping after the last; raises OnChangeLocation.
  void NextLocation();
  // The current location; a blank one (logged) when the configuration has none.
  const LocationConfig& GetLocationConfig() const;
  int CurrentLocationIndex() const { return _currentLocationIndex; }

  engine::Sink<> OnChangeLocation() { return _onChangeLocation.AsSink(); }

 private:
  int _currentLocationIndex = 0;
  engine::Event<> _onChangeLocation;
};

}  // namespace org::vandrel::corvath
