/*
 * Registers a builder that fills the loader scene with a camera, a UI root, a fade image stretched
 * over it and the SceneLoader that drives the image. Registration has to come before the first
 * scene change, because SceneLoader::LoadScenes refuses to run while its own scene is not in the
 * list.
 */
#include "framework/scene/loader_scene.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_root.h"
#include "framework/scene/scene_loader.h"

namespace org::vandrel::framework::scene {

void RegisterLoaderScene(engine::SceneManager& scenes, LoaderSceneDef def) {
  // Copied first, since the call below moves def into the builder.
  const std::string path = def.path;
  scenes.Register(path, [def = std::move(def)](engine::Scene& scene) {
    auto& camera = scene.CreateObject("LoaderCamera").AddComponent<engine::render::Camera>();
    camera.SetMain(true);
    camera.SetDepth(def.cameraDepth);
    camera.SetBackgroundColor(engine::Color::Black());

    engine::GameObject& root = scene.CreateObject(SceneLoader::SCENE_LOADER_NAME);
    root.AddComponent<engine::ui::UiRoot>().SetSortOrder(def.sortOrder);

    engine::GameObject& fade = root.CreateChild("Fade");
    auto& rect = fade.AddComponent<engine::ui::RectTransform>();
    // Anchors at opposite corners with no extra size make the image fill its parent at every
    // resolution.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    auto& image = fade.AddComponent<engine::ui::Image>();
    image.SetColor(SceneLoader::FadeColor());
    // Clear until the loader starts its fade.
    image.SetTint({1, 1, 1, 0});

    // The image is handed over by address; the loader then changes its tint to fade.
    root.AddComponent<SceneLoader>(SceneLoader::Def{.fadeCanvasGroup = &image,
                                                    .waitOnLoadEnd = def.waitOnLoadEnd,
                                                    .fadeDuration = def.fadeDuration,
                                                    .loadThreadPriority = def.loadThreadPriority});
  });
}

}  // namespace org::vandrel::framework::scene
