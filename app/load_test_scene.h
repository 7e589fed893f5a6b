#pragma once
// The instanced-drawing load test: a ring of random small cubes around the origin, as many as the
// load test's instance count, which the left and right arrow keys lower and raise.

#include "engine/core/engine.h"

namespace corvath {

inline constexpr const char* LOAD_TEST_SCENE_PATH = "Scenes/LoadTest.scene";
inline constexpr int LOAD_TEST_INSTANCES = 100000;

void RegisterLoadTestScene(engine::SceneManager& scenes, int instanceCount = LOAD_TEST_INSTANCES);

}  // namespace corvath
