/*
 * Supplies the two steps its base class calls: finding the material, which is null without a mesh
 * renderer, and writing the location's colour into it.
 */
#include "game/army/effects/ground.h"

#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "game/model/game_config_data.h"

std::shared_ptr<engine::render::Material> Ground::FindMaterial() {
  auto* renderer = Owner().GetComponent<engine::render::MeshRenderer>();
  return renderer ? renderer->SharedMaterial() : nullptr;
}

void Ground::Paint(engine::render::Material& material, const LocationConfig& location) {
  material.SetColor(MAIN_COLOR, location.GroundColor + LocationConfig::AddedColor);
}
