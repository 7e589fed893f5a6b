#pragma once
// The first scene: the start-up objects that live for the whole run (the frame-loop dispatcher and
// the game's start-up) and the logo screen, which moves on to the game scene after a short show.

#include "app/game_content.h"
#include "engine/core/scene.h"

namespace corvath {

// Seconds the logo shows before the game scene loads.
inline constexpr float LOGO_SECONDS = 1.0f;

void BuildLogoScene(engine::Scene& scene, const GameContent& content);

}  // namespace corvath
