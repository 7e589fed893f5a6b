#pragma once
// The scene the program runs until the game itself lands: a turning object and a frame counter.

#include "engine/core/engine.h"

namespace corvath {

void RegisterDemoScene(engine::Engine& engine);

}  // namespace corvath
