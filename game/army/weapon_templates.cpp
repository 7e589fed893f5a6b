/*
 * Registers the builders for the shot and the muzzle flash, each of which fills an empty root
 * object with its component and visible children. Box mesh and glow materials are captured by the
 * builders, so all instances share them.
 */
#include "game/army/weapon_templates.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_effect.h"
#include "game/army/muzzle_flash.h"
#include "game/army/weapon_effect.h"

namespace {

using engine::render::Material;

// Shots and flashes glow: they take no light.
std::shared_ptr<Material> Glow(engine::Color color) {
  auto material = std::make_shared<Material>("Unlit");
  material->SetColor("_Color", color);
  return material;
}

engine::render::ParticleSettings Sparks() {
  // With no gravity, a spark at speed 4 living 0.12 s travels about 0.48 units, while its colour
  // fades to zero alpha.
  return {.count = 6, .duration = 0.15f, .lifetime = 0.12f, .startSpeed = 4, .coneDegrees = 20, .startSize = 0.07f,
          .gravity = 0, .startColor = {1, 0.95f, 0.6f, 1}, .endColor = {1, 0.5f, 0.1f, 0}};
}

}  // namespace

void RegisterWeaponTemplates(engine::Templates& templates, std::shared_ptr<const engine::render::Mesh> box) {
  auto tracer = Glow({1, 0.92f, 0.55f, 1});
  templates.Register(WeaponTemplates::SHOT, [box, tracer](engine::GameObject& root) {
    // Belongs on the root: the component moves and turns its own node, and the streak follows as a
    // child.
    root.AddComponent<WeaponEffect>();
    // The shot's node is its head, pointing along the flight; the streak trails behind it.
    engine::GameObject& streak = root.CreateChild("Tracer");
    // Half the streak's 0.9 length: a unit box centred on its origin then reaches from -0.9 to 0
    // along z, ending at the head. Changing the length means changing this offset too.
    streak.GetTransform().SetLocalPosition({0, 0, -0.45f});
    streak.GetTransform().SetLocalScale({0.07f, 0.07f, 0.9f});
    streak.AddComponent<engine::render::MeshRenderer>(box, tracer);
  });

  auto flash = Glow({1, 0.85f, 0.35f, 0.9f});
  templates.Register(WeaponTemplates::MUZZLE_FLASH, [box, flash](engine::GameObject& root) {
    root.AddComponent<MuzzleFlash>();
    engine::GameObject& glow = root.CreateChild("Glow");
    // By the same reckoning the glow spans about -0.02 to 0.18 along z, mostly ahead of the
    // muzzle.
    glow.GetTransform().SetLocalPosition({0, 0, 0.08f});
    glow.GetTransform().SetLocalScale({0.13f, 0.13f, 0.2f});
    glow.AddComponent<engine::render::MeshRenderer>(box, flash);
    // A burst opens around its node's +y: turned to the barrel's +z.
    engine::GameObject& sparks = root.CreateChild("Sparks");
    sparks.GetTransform().SetLocalEulerAngles({90, 0, 0});
    sparks.AddComponent<engine::render::ParticleEffect>().SetSettings(Sparks());
  });
}
