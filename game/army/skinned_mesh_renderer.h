#pragma once
// The skinned model of a soldier, drawn with one material. The renderer does not draw models yet;
// until it does, this holds the material the soldier's skin is set to.

#include <memory>

#include "engine/core/component.h"
#include "engine/render/material.h"

class SkinnedMeshRenderer : public engine::Component {
 public:
  explicit SkinnedMeshRenderer(std::shared_ptr<const engine::render::Material> material = nullptr)
      : _sharedMaterial(std::move(material)) {}

  // May be null: drawn with nothing.
  const std::shared_ptr<const engine::render::Material>& SharedMaterial() const { return _sharedMaterial; }
  void SetSharedMaterial(std::shared_ptr<const engine::render::Material> material) { _sharedMaterial = std::move(material); }

 private:
  std::shared_ptr<const engine::render::Material> _sharedMaterial;
};
