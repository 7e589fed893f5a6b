#pragma once
// Colours the low-poly water with the current location, again at every location change: the
// troughs take the location's water colour plus the added colour, the crests that colour darkened
// by 0.2 a channel (its alpha less 1).

#include <memory>

#include "game/army/effects/location_colored.h"

class Water : public LocationColored {
 public:
  Water() : LocationColored("Water") {}

 private:
  std::shared_ptr<engine::render::Material> FindMaterial() override;  // the water's, on the same object
  void Paint(engine::render::Material& material, const LocationConfig& location) override;
};
