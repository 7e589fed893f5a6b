#pragma once
// Base of the components that colour a material of their object with the current location: the
// material is taken once at Start and coloured then and again at every location change, until the
// component is destroyed.

#include <memory>

#include "engine/core/component.h"
#include "engine/render/material.h"

struct LocationConfig;

class LocationColored : public engine::Component {
 public:
  void Start() override;
  void OnDestroy() override;

 protected:
  // `logTag` names the component in the line logged when it finds no material.
  explicit LocationColored(const char* logTag) : _logTag(logTag) {}

  // The material to colour, from the same object; may return null (then each colouring logs).
  virtual std::shared_ptr<engine::render::Material> FindMaterial() = 0;
  virtual void Paint(engine::render::Material& material, const LocationConfig& location) = 0;

 private:
  void ApplyColors();

  const char* _logTag;
  std::shared_ptr<engine::render::Material> _material;
};
