#pragma once
// The logo screen of the first scene. When it starts it fixes the frame rate at 60 for the whole
// run, lays the UI out for a landscape (2000 × 1000) or a portrait or square (1000 × 2000) screen
// through the UiRoot on its own object, and hides the progress bar. The scene's animation or
// controls call Angry() and GoNextScene(); the eyes may be absent.

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/core/scene_manager.h"

namespace engine {
class GameObject;
namespace anim {
class Animator;
}
namespace ui {
class Image;
}
}  // namespace engine

namespace org::vandrel::framework::scene {

class LogoView final : public engine::Component {
 public:
  static constexpr int TARGET_FRAME_RATE = 60;
  static constexpr engine::Vector2 LANDSCAPE_REFERENCE_RESOLUTION{2000, 1000};
  static constexpr engine::Vector2 PORTRAIT_REFERENCE_RESOLUTION{1000, 2000};
  // The game scene's position in the scene list.
  static constexpr int NEXT_SCENE_BUILD_INDEX = 2;

  struct Def {
    engine::Handle<engine::anim::Animator> animatorEye1;  // may be absent
    engine::Handle<engine::anim::Animator> animatorEye2;  // may be absent
    engine::Handle<engine::ui::Image> imgProgress;        // shown through its fill amount
    engine::Handle<engine::GameObject> imgProgressBg;     // the progress bar's background object
    engine::LoadPriority loadThreadPriority = engine::LoadPriority::NORMAL;
  };

  LogoView();
  explicit LogoView(Def def);

  // Sets the trigger "angry" on each eye there is.
  void Angry();
  // Shows the progress bar at 0 and changes to the scene at NEXT_SCENE_BUILD_INDEX.
  void GoNextScene();
  // A preload routine to start on this component: loads `loadScene` with the progress bar
  // following it, then unloads it again and changes to it through the SceneLoader.
  std::unique_ptr<engine::Routine> LoadAsync(const std::string& loadScene);

  void Start() override;

 private:
  class PreloadRoutine;

  engine::Handle<engine::anim::Animator> _animatorEye1;
  engine::Handle<engine::anim::Animator> _animatorEye2;
  engine::Handle<engine::ui::Image> _imgProgress;
  engine::Handle<engine::GameObject> _imgProgressBg;
  engine::LoadPriority _loadThreadPriority;
  std::shared_ptr<engine::AsyncOperation> _operation;
  float _lastProgress = 0;
};

}  // namespace org::vandrel::framework::scene
