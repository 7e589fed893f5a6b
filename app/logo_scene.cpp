/*
 * Builds the logo scene in two parts: first the start-up objects, then a camera and a canvas with
 * the title and a progress bar. The logo view gets the bar's image and background, and a sequence
 * component on the same object calls it after LOGO_SECONDS to go on to the next scene. The content
 * passed in supplies the start-up components with their data, so it must be fully loaded before
 * this runs.
 */
#include "app/logo_scene.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_root.h"
#include "framework/app/app_start.h"
#include "framework/core/updater.h"
#include "framework/debug/debug_console_template.h"
#include "framework/scene/logo_view.h"
#include "framework/services/sound/service_audio.h"
#include "framework/services/sound/sounds_controller.h"
#include "game/model/app_data_init.h"

namespace corvath {

namespace {

// The logo's timeline: a short show, then on to the game scene.
class LogoSequence : public engine::Component {
 public:
  // The delay counts from this component's start, not from the building of the scene.
  void Start() override { Invoke(&LogoSequence::Next, LOGO_SECONDS); }

 private:
  void Next() {
    // The view is looked up on this component's own object when the delay ends; without one there,
    // the logo would simply stay up.
    if (auto* logo = Owner().GetComponent<org::vandrel::framework::scene::LogoView>()) logo->GoNextScene();
  }
};

}  // namespace

void BuildLogoScene(engine::Scene& scene, const GameContent& content) {
  // The dispatcher first: start-up's services register with it as they start.
  scene.CreateObject("Updater").AddComponent<org::vandrel::framework::Updater>();
  scene.CreateObject("AppStart").AddComponent<org::vandrel::framework::AppStart>(org::vandrel::framework::AppStart::Def{
      .appsData = content.apps,
      .debugViewPrefab = org::vandrel::framework::debug::DEBUG_CONSOLE_TEMPLATE,
      .localizationsData = content.localizations,
      .ads = content.adsEnabled});
  // The sound controller lives for the run; the simple service's players go under it too.
  engine::GameObject& sounds = scene.CreateObject("Sounds");
  sounds.AddComponent<org::vandrel::framework::services::sound::SoundsController>(
      org::vandrel::framework::services::sound::SoundsController::Def{.soundAssetData = content.soundAssets});
  // A plain pointer goes in here, so `content.sounds` has to stay alive for as long as the service
  // uses it; the scene's registered builder holds the content that owns it.
  org::vandrel::framework::services::ServiceAudio::Instance().InitSoundsData(content.sounds.get(), &sounds);
  scene.CreateObject("AppDataInit").AddComponent<AppDataInit>(content.gameConfig, content.paramsSettings);

  auto& camera = scene.CreateObject("LogoCamera").AddComponent<engine::render::Camera>();
  camera.SetMain(true);
  camera.SetBackgroundColor({0.08f, 0.09f, 0.12f, 1});

  engine::GameObject& logo = scene.CreateObject("Logo");
  logo.AddComponent<engine::ui::UiRoot>();
  engine::GameObject& title = logo.CreateChild("Title");
  auto& titleRect = title.AddComponent<engine::ui::RectTransform>();
  // Both anchors at the centre make the size below absolute: 900 by 200 around the middle of the
  // screen.
  titleRect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  titleRect.SetSizeDelta({900, 200});
  auto& text = title.AddComponent<engine::ui::Text>();
  text.SetText("CORVATH");
  text.SetFontSize(120);
  text.SetAlignment(engine::ui::TextAlignment::MIDDLE_CENTER);

  engine::GameObject& barBackground = logo.CreateChild("ProgressBackground");
  auto& barRect = barBackground.AddComponent<engine::ui::RectTransform>();
  barRect.SetAnchors({0.5f, 0.2f}, {0.5f, 0.2f});
  barRect.SetSizeDelta({600, 24});
  barBackground.AddComponent<engine::ui::Image>().SetColor({1, 1, 1, 0.2f});
  engine::GameObject& bar = barBackground.CreateChild("Progress");
  auto& fillRect = bar.AddComponent<engine::ui::RectTransform>();
  // The anchors span the whole parent and the size adds nothing to it, so the fill covers the
  // background exactly, 600 by 24, and follows any change of the background's size.
  fillRect.SetAnchors({0, 0}, {1, 1});
  fillRect.SetSizeDelta({0, 0});
  auto& fill = bar.AddComponent<engine::ui::Image>();
  fill.SetColor({1, 0.8f, 0.2f, 1});

  // The view is given the addresses of the fill and its background, so both must be created before
  // it.
  logo.AddComponent<org::vandrel::framework::scene::LogoView>(
      org::vandrel::framework::scene::LogoView::Def{.imgProgress = &fill, .imgProgressBg = &barBackground});
  // Must sit on the same object as the view above, since that is where the sequence looks for it.
  logo.AddComponent<LogoSequence>();
}

}  // namespace corvath
