#pragma once
// Draws a shared mesh (every sub-mesh) with a shared material at its object's transform. Holds
// state only: the frame builder finds the active, enabled renderers when a frame is drawn, and
// headless runs draw nothing. Several renderers may share one mesh and one material; a colour set
// on the material (a location recolouring the ground, say) shows on all of them.

#include <memory>

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine::render {

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material)
      : _mesh(std::move(mesh)), _material(std::move(material)) {}

  // Either may be null: nothing is drawn then.
  const std::shared_ptr<const Mesh>& GetMesh() const { return _mesh; }
  void SetMesh(std::shared_ptr<const Mesh> mesh) { _mesh = std::move(mesh); }
  const std::shared_ptr<Material>& SharedMaterial() const { return _material; }
  void SetSharedMaterial(std::shared_ptr<Material> material) { _material = std::move(material); }

 private:
  std::shared_ptr<const Mesh> _mesh;
  std::shared_ptr<Material> _material;
};

}  // namespace engine::render
