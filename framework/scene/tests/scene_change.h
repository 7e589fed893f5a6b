#pragma once
// Runs frames until a scene change asked for has come and gone: the loader scene appeared and left.

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "framework/scene/scene_loader.h"

namespace org::vandrel::framework::scene::testing {

// Frames of `frame` seconds; a change still running after `limit` frames fails the test.
inline void RunSceneChange(engine::Engine& engine, float frame, int limit) {
  bool seen = false;
  for (int i = 0; i < limit; ++i) {
    engine.Step(frame);
    const bool present = engine.Scenes().GetSceneByName(SceneLoader::SCENE_LOADER_NAME) != nullptr;
    if (seen && !present) return;
    seen = seen || present;
  }
  ADD_FAILURE() << "the scene change did not end";
}

}  // namespace org::vandrel::framework::scene::testing
