#pragma once
// Colours the low-poly water with the current location, again at every location change: the
// troughs take the location's water colour plus the added colour, the crests that colour darkened
// by 0.2 a channel (its alpha less 1).

#include <memory>

#include "engine/core/component.h"
#include "engine/render/material.h"

class Water : public engine::Component {
 public:
  void Start() override;
  void OnDestroy() override;

 private:
  void ApplyColors();

  std::shared_ptr<engine::render::Material> _material;  // the water's, on the same object
};
