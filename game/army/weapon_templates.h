#pragma once
// The templates a soldier's gun spawns: the shot, a short tracer that flies to the target
// (WeaponEffect), and the muzzle flash, a bright box with a few sparks (MuzzleFlash). Both end
// themselves.

#include <memory>

#include "engine/core/templates.h"
#include "engine/render/mesh.h"

struct WeaponTemplates {
  static constexpr const char* SHOT = "SoldierShot";
  static constexpr const char* MUZZLE_FLASH = "MuzzleFlash";
};

// Registers both templates; `box` is the unit cube their parts are scaled from.
void RegisterWeaponTemplates(engine::Templates& templates, std::shared_ptr<const engine::render::Mesh> box);
