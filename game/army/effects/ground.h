#pragma once
// Colours the ground's material with the current location: its main colour is the location's
// ground colour plus the added colour, again at every location change.

#include <memory>

#include "engine/core/component.h"
#include "engine/render/material.h"

class Ground : public engine::Component {
 public:
  static constexpr const char* MAIN_COLOR = "_Color";

  void Start() override;
  void OnDestroy() override;

 private:
  void ApplyColors();

  std::shared_ptr<engine::render::Material> _material;  // its own mesh renderer's
};
