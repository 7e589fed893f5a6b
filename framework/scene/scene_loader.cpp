/*
 * Changes scenes behind a full-screen fade. The static LoadScenes checks the request, stores it in
 * a record shared through Pending() and loads the loader scene; the SceneLoader there picks the
 * request up in Start and runs LoadRoutine. The routine covers the screen, swaps the scenes, hands
 * over the data and uncovers again. The record's changing flag spans the whole run and keeps a
 * second request out until the loader finishes or is destroyed.
 */
#include "framework/scene/scene_loader.h"

#include <sstream>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/run_singleton.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "framework/core/log.h"
#include "framework/scene/scene_params.h"

namespace org::vandrel::framework::scene {

namespace {

// Kept as a run-wide singleton, so the colour outlasts the loader scene that shows it.
struct Fade {
  engine::Color color = engine::Color::Black();
};

}  // namespace

engine::Color SceneLoader::FadeColor() {
  if (!engine::Engine::HasCurrent()) return engine::Color::Black();
  // Only looks for the record: asking for the colour does not create it, and black is the answer
  // until one is set.
  const Fade* fade = engine::RunSingleton<Fade>::Existing();
  return fade ? fade->color : engine::Color::Black();
}

// Start copies the colour into the image, so a call after that shows only at the next change.
// Without a running engine the call does nothing.
void SceneLoader::SetFadeColor(engine::Color color) {
  if (!engine::Engine::HasCurrent()) return;
  engine::RunSingleton<Fade>::Instance().color = color;
}

// The loader's sequence as a small state machine, one phase per wait.
class SceneLoader::LoadRoutine final : public engine::Routine {
 public:
  LoadRoutine(SceneLoader& loader, std::string loadScene) : _loader(&loader), _loadScene(std::move(loadScene)) {}

  // With a fade of 0.2 and an end wait of 0.2, the phases ask for 0.2 to cover, 0.2 held, the
  // load, 0.2 held, 0.2 to uncover and 0.2 before the unload: about one second plus loading.
  engine::Wait Step(const engine::Time& time) override {
    SceneLoader* loader = _loader.Get();
    if (!loader) return engine::Wait::Done();
    switch (_phase) {
      case Phase::FIRST_FRAME:
        _phase = Phase::COVER;
        return engine::Wait::NextFrame();
      case Phase::COVER:
        if (!Fade(*loader, time, 1)) return engine::Wait::NextFrame();
        _phase = Phase::SWAP;
        return engine::Wait::Seconds(loader->_fadeDuration);
      case Phase::SWAP:
        // Runs only once the cover is opaque, so the old scenes vanish unseen.
        loader->UnloadOtherScenes();
        loader->StartLoading(_loadScene);
        _phase = Phase::LOADING;
        [[fallthrough]];
      case Phase::LOADING:
        if (!loader->_operation->IsDone()) return engine::Wait::NextFrame();
        // Data and active scene are settled while the screen is still covered.
        loader->ActivateLoadedScene(_loadScene);
        _phase = Phase::UNCOVER;
        return engine::Wait::Seconds(loader->_waitOnLoadEnd);
      case Phase::UNCOVER:
        if (!Fade(*loader, time, 0)) return engine::Wait::NextFrame();
        _phase = Phase::FINISH;
        return engine::Wait::Seconds(loader->_fadeDuration);
      case Phase::FINISH:
        Pending().changing = false;
        // Comes last, because it takes away the loader this routine works on.
        loader->GetEngine().Scenes().UnloadSceneAsync(SCENE_LOADER_NAME);
        return engine::Wait::Done();
    }
    return engine::Wait::Done();
  }

 private:
  enum class Phase { FIRST_FRAME, COVER, SWAP, LOADING, UNCOVER, FINISH };

  // One frame of the cross-fade from the alpha it began with; true once `target` is reached.
  bool Fade(SceneLoader& loader, const engine::Time& time, float target) {
    // The first call of each fade notes the time and the current alpha; later calls measure from
    // there.
    if (!_fading) {
      _fading = true;
      _fadeStart = time.UnscaledTime();
      _fadeFrom = loader.FadeAlpha();
    }
    // Unscaled time keeps the fade moving even when the game's time scale is zero.
    const double elapsed = time.UnscaledTime() - _fadeStart;
    const float duration = loader._fadeDuration;
    // A zero or negative duration jumps straight to the target, which also keeps the division
    // below from dividing by zero.
    if (!(duration > 0) || elapsed >= duration) {
      loader.SetFadeAlpha(target);
      // Resets the state so that the same routine can run the uncovering fade later.
      _fading = false;
      return true;
    }
    const float fraction = static_cast<float>(elapsed / duration);
    // At 0.05 of 0.2 seconds the fraction is 0.25, so covering from 0 gives alpha 0.25 and
    // uncovering from 1 gives 0.75.
    loader.SetFadeAlpha(_fadeFrom + (target - _fadeFrom) * fraction);
    return false;
  }

  engine::Handle<SceneLoader> _loader;
  std::string _loadScene;
  Phase _phase = Phase::FIRST_FRAME;
  bool _fading = false;
  double _fadeStart = 0;
  float _fadeFrom = 0;
};

SceneLoader::SceneLoader() : SceneLoader(Def{}) {}

SceneLoader::SceneLoader(Def def)
    : _fadeCanvasGroup(std::move(def.fadeCanvasGroup)),
      _waitOnLoadEnd(def.waitOnLoadEnd),
      _fadeDuration(def.fadeDuration),
      _loadThreadPriority(def.loadThreadPriority) {}

// One record per run, outside any scene, so it survives the unloading of the scene that made the
// request.
SceneLoader::Request& SceneLoader::Pending() { return engine::RunSingleton<Request>::Instance(); }

void SceneLoader::LoadScene(const std::string& loadScene, DataTableRef data) { LoadScenes(loadScene, "", std::move(data)); }

// Checks everything before it changes anything: a refused request leaves the pending record and
// the loaded scenes as they were. The data table is optional, and an empty second name means a
// single scene.
void SceneLoader::LoadScenes(const std::string& loadScene1, const std::string& loadScene2, DataTableRef data) {
  if (!engine::Engine::HasCurrent()) return;
  engine::SceneManager& scenes = engine::Engine::Current().Scenes();
  Request& pending = Pending();
  // A second change would load a second loader over the first, and a scene missing from the list
  // would never finish loading behind the cover.
  if (pending.changing) {
    Log::E("SceneLoader.LoadScenes", "a change to '" + pending.sceneToLoad1 + "' is running; '" + loadScene1 + "' ignored");
    return;
  }
  std::vector<std::string> needed{SCENE_LOADER_NAME, loadScene1};
  if (!loadScene2.empty()) needed.push_back(loadScene2);
  for (const std::string& name : needed) {
    if (scenes.IsRegistered(name)) continue;
    Log::E("SceneLoader.LoadScenes", "no scene '" + name + "' in the scene list");
    return;
  }
  // This priority serves the loader scene itself; StartLoading sets the configured one for the
  // target.
  scenes.SetBackgroundLoadingPriority(engine::LoadPriority::HIGH);
  // Stored before the load, because the loader's Start reads the scene name from it.
  pending = Request{loadScene1, loadScene2, std::move(data), true};
  scenes.LoadSceneAsync(SCENE_LOADER_NAME, engine::LoadMode::ADDITIVE);
}

void SceneLoader::Start() {
  // The routine's first fade begins at the image's current alpha, so it has to be 0 before the
  // routine starts.
  SetFadeAlpha(0);
  if (engine::ui::Image* image = _fadeCanvasGroup.Get()) image->SetColor(FadeColor());
  StartRoutine(std::make_unique<LoadRoutine>(*this, Pending().sceneToLoad1));
}

// A loader taken away before its end (its scene unloaded by someone else) ends the change too.
void SceneLoader::OnDestroy() { Pending().changing = false; }

// The fade's alpha lives in the image's tint, so FadeColor() stays the image's own colour.
void SceneLoader::SetFadeAlpha(float alpha) {
  engine::ui::Image* image = _fadeCanvasGroup.Get();
  // Without an image the fade is invisible, but the phases still advance because they follow the
  // clock.
  if (!image) return;
  engine::Color tint = image->Tint();
  tint.a = alpha;
  image->SetTint(tint);
}

float SceneLoader::FadeAlpha() const {
  const engine::ui::Image* image = _fadeCanvasGroup.Get();
  return image ? image->Tint().a : 0;
}

void SceneLoader::UnloadOtherScenes() {
  engine::SceneManager& scenes = GetEngine().Scenes();
  // Names are gathered first, so unloading cannot shift the indices of the loop above it.
  std::vector<std::string> names;
  for (std::size_t i = 0; i < scenes.SceneCount(); ++i)
    if (scenes.SceneAt(i).Name() != SCENE_LOADER_NAME) names.push_back(scenes.SceneAt(i).Name());
  for (const std::string& name : names) scenes.UnloadSceneAsync(name);
}

void SceneLoader::StartLoading(const std::string& loadScene) {
  engine::SceneManager& scenes = GetEngine().Scenes();
  // Taken before the load is requested, for the duration logged in ActivateLoadedScene.
  _loadStartRealtime = GetTime().RealtimeSinceStartup();
  scenes.SetBackgroundLoadingPriority(_loadThreadPriority);
  _operation = scenes.LoadSceneAsync(loadScene, engine::LoadMode::ADDITIVE);
  const std::string& second = Pending().sceneToLoad2;
  if (!second.empty()) scenes.LoadSceneAsync(second, engine::LoadMode::ADDITIVE);
}

void SceneLoader::ActivateLoadedScene(const std::string& loadScene) {
  std::ostringstream seconds;
  seconds << GetTime().RealtimeSinceStartup() - _loadStartRealtime;
  Log::S("time to load scene '" + loadScene + "' = " + seconds.str());

  // The old scenes' cameras are gone by now: this is the loader's own (see loader_scene.h), which
  // hands the screen over to the new scene's camera.
  if (engine::render::Camera* camera = engine::render::Camera::Main()) camera->SetEnabled(false);

  engine::SceneManager& scenes = GetEngine().Scenes();
  engine::Scene* scene = scenes.GetSceneByName(Pending().sceneToLoad1);
  if (!scene) {
    Log::E("SceneLoader.LoadAsync", "scene '" + Pending().sceneToLoad1 + "' is not loaded");
    return;
  }
  // The scene gets its data before it becomes the active one.
  SetSceneData(*scene);
  scenes.SetActiveScene(*scene);
}

void SceneLoader::SetSceneData(engine::Scene& scene) {
  Request& pending = Pending();
  // Without a table, SetData is not called on any root.
  if (!pending.data) return;
  // By index: a subscriber may add roots.
  for (std::size_t i = 0; i < scene.RootCount(); ++i) {
    SceneParams* params = scene.Root(i).GetComponent<SceneParams>();
    if (!params) continue;
    // Taken before the call, so a change a subscriber asks for keeps its own table.
    DataTableRef data = std::move(pending.data);
    pending.data = nullptr;
    params->SetData(data);
  }
}

}  // namespace org::vandrel::framework::scene
