// The logo screen: layout by screen shape, frame rate and progress bar at start, the eyes, and the
// way on to the game scene.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_root.h"
#include "framework/scene/logo_view.h"
#include "framework/scene/tests/scene_fixture.h"

namespace org::vandrel::framework::scene::testing {
namespace {

// MakeLogo points these fields at the parts of the logo it has just built, so after a second call
// they no longer refer to the first one. `eye` is set only when eyes are asked for.
class LogoViewTest : public SceneFixture {
 protected:
  // The logo screen in the scene "Test", the first of the list.
  LogoView& MakeLogo(bool withEyes) {
    engine::GameObject& root = scene.CreateObject("Logo");
    root.AddComponent<engine::ui::UiRoot>();
    background = &root.CreateChild("ProgressBg");
    bar = &background->CreateChild("Progress").AddComponent<engine::ui::Image>();
    LogoView::Def def{.imgProgress = bar, .imgProgressBg = background};
    if (withEyes) {
      auto eyes = std::make_shared<engine::anim::AnimatorController>();
      eyes->parameters = {{.name = "angry"}};
      eyes->states = {{.name = "calm", .loop = true}, {.name = "angry", .loop = true}};
      // The two looping states are joined by this one transition, so the animator can reach
      // "angry" only through the "angry" parameter.
      eyes->transitions = {{.from = "calm", .to = "angry", .conditions = {{.parameter = "angry"}}}};
      eye = &root.CreateChild("Eye").AddComponent<engine::anim::Animator>(eyes);
      def.animatorEye2 = eye;
    }
    return root.AddComponent<LogoView>(def);
  }

  engine::GameObject* background = nullptr;
  engine::ui::Image* bar = nullptr;
  engine::anim::Animator* eye = nullptr;
};

TEST_F(LogoViewTest, StartLaysTheScreenOutByItsShapeAndHidesTheProgressBar) {
  struct Case {
    int width, height;
    engine::Vector2 reference;
  };
  // The square case pins the boundary: 800 x 800 expects {1000, 2000}, the same as the tall
  // screen, so only a width above the height gets the wide layout.
  for (const Case& shape : {Case{1280, 720, {2000, 1000}}, Case{720, 1280, {1000, 2000}}, Case{800, 800, {1000, 2000}}}) {
    SCOPED_TRACE(std::to_string(shape.width) + " x " + std::to_string(shape.height));
    // The screen size is set before the logo exists because the layout is expected from its first
    // frame.
    engine.App().screenWidth = shape.width;
    engine.App().screenHeight = shape.height;
    LogoView& logo = MakeLogo(false);
    Frame();
    EXPECT_EQ(logo.Owner().GetComponent<engine::ui::UiRoot>()->ReferenceResolution(), shape.reference);
    EXPECT_EQ(engine.GetTime().TargetFrameRate(), 60);
    EXPECT_FALSE(background->ActiveSelf());
    logo.Owner().Destroy();
    Frame();
  }
}

TEST_F(LogoViewTest, AngryReachesTheEyesThereAre) {
  MakeLogo(false).Angry();  // no eyes: nothing to do
  LogoView& logo = MakeLogo(true);
  Frame();
  logo.Angry();
  // The eyes get a frame to move from "calm" to "angry" before their state is read.
  Frame();
  EXPECT_TRUE(eye->GetCurrentStateInfo().IsName("angry"));
}

TEST_F(LogoViewTest, GoNextSceneShowsTheBarAtZeroAndChangesToTheThirdSceneOfTheList) {
  RegisterScenes();  // Logo, Loader, Main, Side
  LogoView& logo = MakeLogo(false);
  Frame();
  // A fill other than zero makes the later check for 0 prove that GoNextScene reset the bar.
  bar->SetFillAmount(0.7f);

  logo.GoNextScene();
  // The bar is checked before RunChange, since the change unloads "Test" and the logo's objects
  // with it.
  EXPECT_TRUE(background->ActiveSelf());
  EXPECT_EQ(bar->FillAmount(), 0);
  RunChange();
  EXPECT_EQ(journal, (std::vector<std::string>{"loaded Loader", "unloaded Test", "loaded Main", "unloaded Loader"}));
  EXPECT_EQ(engine.Scenes().ActiveScene()->Name(), "Main");
}

TEST_F(LogoViewTest, ThePreloadLoadsTheSceneThenChangesToItThroughTheLoader) {
  RegisterScenes();
  LogoView& logo = MakeLogo(false);
  Frame();
  logo.StartRoutine(logo.LoadAsync("Main"));
  RunChange();
  // "Main" is loaded twice: the preload loads and unloads it while "Test" is still there, then the
  // loader brings it in again. RunChange keeps stepping through the preload because it ends only
  // after "Loader" has appeared and gone.
  EXPECT_EQ(journal, (std::vector<std::string>{"loaded Main", "unloaded Main", "loaded Loader", "unloaded Test",
                                               "loaded Main", "unloaded Loader"}));
  EXPECT_EQ(engine.Scenes().ActiveScene()->Name(), "Main");
}

}  // namespace
}  // namespace org::vandrel::framework::scene::testing
