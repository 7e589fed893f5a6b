#pragma once
// The scene "Loader" that every scene change loads over the others: a UI root drawn over every
// other root, a full-screen fade image (which also keeps the pointer off the scenes below while a
// change runs), the SceneLoader, and a camera of its own that keeps the screen drawn while no other
// scene is loaded. That camera is the main one once the old scenes are gone, so it is the one the
// loader switches off when the new scene is ready; its low depth keeps any scene camera in front of
// it before that. The game adds the scene to its scene list at start-up.

#include <string>

#include "engine/core/scene_manager.h"

namespace org::vandrel::framework::scene {

struct LoaderSceneDef {
  std::string path = "Scenes/Loader.scene";  // its file name gives the scene its name, "Loader"
  float waitOnLoadEnd = 0.2f;
  float fadeDuration = 0.2f;
  engine::LoadPriority loadThreadPriority = engine::LoadPriority::NORMAL;
  int sortOrder = 1000;  // above every UI root of the game
  float cameraDepth = -100;  // below every camera of the game
};

void RegisterLoaderScene(engine::SceneManager& scenes, LoaderSceneDef def = {});

}  // namespace org::vandrel::framework::scene
