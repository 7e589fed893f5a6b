#pragma once
// The game scene, "Main", loaded afresh for every stage: camera, ground and water, the voxel cube
// with its drawer, the stage controller with the soldiers' ring and the fireworks, the extra soldier,
// the tap area and the menus.

#include "app/game_content.h"
#include "engine/core/scene.h"

namespace corvath {

void BuildMainScene(engine::Scene& scene, const GameContent& content);

// The stage's spawned effects, registered with the other templates.
void RegisterEffectTemplates(engine::Templates& templates);

}  // namespace corvath
