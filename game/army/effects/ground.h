#pragma once
// Colours the ground's material with the current location: its main colour is the location's
// ground colour plus the added colour, again at every location change.

#include <memory>

#include "game/army/effects/location_colored.h"

class Ground : public LocationColored {
 public:
  static constexpr const char* MAIN_COLOR = "_Color";

  Ground() : LocationColored("Ground") {}

 private:
  std::shared_ptr<engine::render::Material> FindMaterial() override;  // its own mesh renderer's
  void Paint(engine::render::Material& material, const LocationConfig& location) override;
};
