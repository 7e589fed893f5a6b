/*
 * Runs the logo screen: it sets up frame rate and layout at the start, then passes control to the
 * SceneLoader for the change of scene. GoNextScene asks for the change directly, while the routine
 * from LoadAsync first loads the scene additively to drive the progress bar. The handles to the
 * scene's objects are tested at each use, so a missing eye or bar skips only its own step.
 */
#include "framework/scene/logo_view.h"

#include <cmath>
#include <utility>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_root.h"
#include "framework/core/log.h"
#include "framework/scene/scene_loader.h"

namespace org::vandrel::framework::scene {

namespace {

// "Scenes/Main.scene" → "Main".
std::string SceneNameFromPath(const std::string& path) {
  // For "Scenes/Main.scene" start is 7 and dot is 11, giving the four characters "Main". In
  // "a.b/Main" the dot lies before start, so it belongs to a folder and the name runs to the end.
  const std::size_t slash = path.find_last_of('/');
  const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t dot = path.find_last_of('.');
  const std::size_t end = dot == std::string::npos || dot < start ? path.size() : dot;
  return path.substr(start, end - start);
}

}  // namespace

// Preloads a scene in phases, one step per frame. It holds the view by handle and ends quietly
// once the view is gone.
class LogoView::PreloadRoutine final : public engine::Routine {
 public:
  PreloadRoutine(LogoView& view, std::string loadScene) : _view(&view), _loadScene(std::move(loadScene)) {}

  engine::Wait Step(const engine::Time& /*time*/) override {
    LogoView* view = _view.Get();
    if (!view) return engine::Wait::Done();
    engine::SceneManager& scenes = view->GetEngine().Scenes();
    switch (_phase) {
      case Phase::FIRST_FRAME:
        _phase = Phase::LOADING;
        // Lets one frame pass before the load begins.
        return engine::Wait::NextFrame();
      case Phase::LOADING:
        scenes.SetBackgroundLoadingPriority(view->_loadThreadPriority);
        view->_operation = scenes.LoadSceneAsync(_loadScene, engine::LoadMode::ADDITIVE);
        _phase = Phase::WATCHING;
        // The new operation is tested in the same step, so a load that is already done costs no
        // extra frame.
        [[fallthrough]];
      case Phase::WATCHING:
        if (!view->_operation->IsDone()) {
          const float progress = view->_operation->Progress();
          // Touches the bar only when the progress has really moved.
          if (std::fabs(progress - view->_lastProgress) > 1e-6f) {
            view->_lastProgress = progress;
            if (engine::ui::Image* bar = view->_imgProgress.Get()) bar->SetFillAmount(progress);
          }
          return engine::Wait::NextFrame();
        }
        // The real change goes through the loader, behind its fade.
        scenes.UnloadSceneAsync(_loadScene);
        // LoadScene refuses and logs if another change is already running.
        SceneLoader::LoadScene(_loadScene);
        return engine::Wait::Done();
    }
    return engine::Wait::Done();
  }

 private:
  enum class Phase { FIRST_FRAME, LOADING, WATCHING };

  engine::Handle<LogoView> _view;
  std::string _loadScene;
  Phase _phase = Phase::FIRST_FRAME;
};

LogoView::LogoView() : LogoView(Def{}) {}

LogoView::LogoView(Def def)
    : _animatorEye1(std::move(def.animatorEye1)),
      _animatorEye2(std::move(def.animatorEye2)),
      _imgProgress(std::move(def.imgProgress)),
      _imgProgressBg(std::move(def.imgProgressBg)),
      _loadThreadPriority(def.loadThreadPriority) {}

void LogoView::Start() {
  GetEngine().GetTime().SetTargetFrameRate(TARGET_FRAME_RATE);
  if (auto* root = Owner().GetComponent<engine::ui::UiRoot>()) {
    const engine::AppInfo& app = GetEngine().App();
    // The comparison is strict: 1920 × 1080 gets the landscape layout, 1000 × 1000 the portrait
    // one.
    root->SetReferenceResolution(app.screenWidth > app.screenHeight ? LANDSCAPE_REFERENCE_RESOLUTION
                                                                    : PORTRAIT_REFERENCE_RESOLUTION);
  } else {
    Log::E("LogoView.Start", "no UiRoot on " + Owner().Name());
  }
  if (engine::GameObject* background = _imgProgressBg.Get()) background->SetActive(false);
}

void LogoView::Angry() {
  if (engine::anim::Animator* eye = _animatorEye1.Get()) eye->SetTrigger("angry");
  if (engine::anim::Animator* eye = _animatorEye2.Get()) eye->SetTrigger("angry");
}

void LogoView::GoNextScene() {
  const std::string path = GetEngine().Scenes().ScenePathByBuildIndex(NEXT_SCENE_BUILD_INDEX);
  // An empty path means the list has no scene at that position; the bar is still hidden and the
  // screen stays usable.
  if (path.empty()) {
    Log::E("LogoView.GoNextScene", "no scene at position " + std::to_string(NEXT_SCENE_BUILD_INDEX) + " of the scene list");
    return;
  }
  if (engine::GameObject* background = _imgProgressBg.Get()) background->SetActive(true);
  if (engine::ui::Image* bar = _imgProgress.Get()) bar->SetFillAmount(0);
  // The loader looks scenes up by name, so the path is cut down first.
  SceneLoader::LoadScene(SceneNameFromPath(path));
}

// Nothing loads until the caller starts the returned routine, which the caller owns.
std::unique_ptr<engine::Routine> LogoView::LoadAsync(const std::string& loadScene) {
  return std::make_unique<PreloadRoutine>(*this, loadScene);
}

}  // namespace org::vandrel::framework::scene
