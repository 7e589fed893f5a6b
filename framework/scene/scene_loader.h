#pragma once
// Scene changes behind a fade. LoadScene / LoadScenes keep the request for the run and load
// the small scene "Loader" over everything (see loader_scene.h). Its SceneLoader then, one step
// after another:
//   1. waits a frame, covers the screen (fade image alpha 0 → 1 over `fadeDuration` seconds of
//      unscaled time) and waits `fadeDuration` seconds;
//   2. unloads every other loaded scene, in the order they are listed, and starts loading the new
//      scene (and the optional second one) additively at `loadThreadPriority`;
//   3. once the new scene has loaded: logs the time it took, switches off the main camera, hands
//      the data table to the scene's first root SceneParams, makes the scene the active one and
//      waits `waitOnLoadEnd` seconds;
//   4. uncovers the screen (alpha 1 → 0 over `fadeDuration` unscaled seconds), waits `fadeDuration`
//      seconds and unloads "Loader", itself included.
// The waits are in scaled time. Scene names are those of the engine's scene list.
//
// One change at a time: a request made while a change runs (from the request until "Loader" goes)
// is reported and ignored, as is one for a scene missing from the list; the current scene stays.

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/scene_manager.h"
#include "framework/core/data_table.h"

namespace engine {
class Scene;
namespace ui {
class Image;
}
}  // namespace engine

namespace org::vandrel::framework::scene {

class SceneLoader final : public engine::Component {
 public:
  static constexpr const char* SCENE_LOADER_NAME = "Loader";

  struct Def {
    engine::Handle<engine::ui::Image> fadeCanvasGroup;  // the full-screen fade image
    float waitOnLoadEnd = 0.2f;  // seconds the screen stays covered once the new scene is ready
    float fadeDuration = 0.2f;   // seconds of each fade, and of the wait after it
    engine::LoadPriority loadThreadPriority = engine::LoadPriority::NORMAL;
  };

  // The fade's colour for the rest of the run; callers may change it before a change starts.
  // Opaque black until set, in every new run, and whenever no engine runs (then setting does nothing).
  static engine::Color FadeColor();
  static void SetFadeColor(engine::Color color);

  SceneLoader();
  explicit SceneLoader(Def def);

  static void LoadScene(const std::string& loadScene, DataTableRef data = nullptr);
  // `loadScene2` (empty for none) is loaded alongside and not waited for; `loadScene1` becomes active.
  static void LoadScenes(const std::string& loadScene1, const std::string& loadScene2, DataTableRef data = nullptr);

  void Start() override;
  void OnDestroy() override;

 private:
  class LoadRoutine;

  // What the calling scene asked for, kept until the loader scene runs; one per run of the engine.
  struct Request {
    std::string sceneToLoad1;
    std::string sceneToLoad2;
    DataTableRef data;  // cleared once handed to a SceneParams
    bool changing = false;  // from the request until the loader scene is on its way out
  };
  static Request& Pending();

  void SetFadeAlpha(float alpha);
  float FadeAlpha() const;
  void UnloadOtherScenes();
  void StartLoading(const std::string& loadScene);
  void ActivateLoadedScene(const std::string& loadScene);
  // Hands the pending table to the first root SceneParams; later ones get none.
  static void SetSceneData(engine::Scene& scene);

  engine::Handle<engine::ui::Image> _fadeCanvasGroup;
  float _waitOnLoadEnd;
  float _fadeDuration;
  engine::LoadPriority _loadThreadPriority;
  std::shared_ptr<engine::AsyncOperation> _operation;
  double _loadStartRealtime = 0;
};

}  // namespace org::vandrel::framework::scene
