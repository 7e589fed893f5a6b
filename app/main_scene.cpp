#include "app/main_scene.h"

#include <memory>
#include <string>

#include "app/hud_components.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/directional_light.h"
#include "engine/render/low_poly_water.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural_mesh.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/particle_effect.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_root.h"
#include "framework/core/base_game_config.h"
#include "framework/scene/widgets/grayscale_ui.h"
#include "framework/scene/widgets/object_3d_preview.h"
#include "framework/scene/widgets/safe_area.h"
#include "game/army/effects/ground.h"
#include "game/army/effects/water.h"
#include "game/army/players_spawner.h"
#include "game/army/tap_shoot.h"
#include "game/army/unit.h"
#include "game/army/user_unit_spawner.h"
#include "game/model/offline_earnings.h"
#include "game/screens/bonuses_template.h"
#include "game/screens/game_menus.h"
#include "game/screens/text_keys.h"
#include "game/screens/ui_build.h"
#include "game/stage/controller/stage.h"
#include "game/stage/cube_drawer.h"
#include "game/stage/voxel_cube.h"

namespace corvath {

namespace {

constexpr int FIREWORK_COUNT = 6;
// The extra soldier stands inside the ring on the camera's side, clear of every element, from this
// player level on.
constexpr int EXTRA_SOLDIER_LEVEL = 3;
constexpr engine::Vector3 EXTRA_SOLDIER_POSITION{0, 0, -5};

// The camera stands far enough back that the broadest element's ring fits a square view of its
// angle, and looks at the element. A portrait screen has height to spare, and the upgrade panel and
// the banner cover its lower part, so there it looks a little lower and the stage rises towards the
// free middle. The aim is taken when a stage's scene is built.
constexpr engine::Vector3 CAMERA_POSITION{0, 11.6f, -26.4f};
constexpr engine::Vector3 CAMERA_AIM{0, 1, 0};
constexpr engine::Vector3 PORTRAIT_CAMERA_AIM{0, -3, 0};

// The labels over the world are white, rimmed dark with a soft drop shadow, so they read over
// every location's ground and water, snow included. Widths are shares of the font size.
constexpr engine::Color LABEL_OUTLINE{0.04f, 0.05f, 0.08f, 0.95f};
constexpr float LABEL_OUTLINE_SHARE = 0.06f;
constexpr engine::Color LABEL_SHADOW{0, 0, 0, 0.35f};
constexpr float LABEL_SHADOW_SHARE = 0.08f;
// The unlock labels stand just above the upgrade panel, which with the banner under it covers at
// most about the lowest 24% of the screen.
constexpr engine::Vector2 UNLOCK_LABELS_ANCHOR{0.5f, 0.25f};
// The soldier the labels unlock turns in a window above them. It stands in a corner of the world
// high up behind the main camera, where only the window's own camera, with its short reach, sees
// it, against the stage behind.
constexpr engine::Vector3 PREVIEW_STAGE{0, 200, -80};
constexpr engine::Vector3 PREVIEW_CAMERA{0, 1.5f, -4.6f};
constexpr engine::Vector3 PREVIEW_AIM{0, 0.95f, 0};
constexpr engine::Vector2 PREVIEW_WINDOW_OFFSET{0, 215};  // above the level number
constexpr engine::Vector2 PREVIEW_WINDOW_SIZE{260, 280};
constexpr engine::Color PREVIEW_BACK{0.16f, 0.2f, 0.33f, 1};
constexpr engine::Color PREVIEW_EDGE{1, 1, 1, 0.85f};
constexpr float PREVIEW_EDGE_WIDTH = 6;

engine::render::ParticleSettings HitEffectSettings() {
  return {.count = 12, .duration = 0.5f, .lifetime = 0.4f, .startSpeed = 4, .startSize = 0.15f,
          .startColor = {1, 0.85f, 0.3f, 1}, .endColor = {1, 0.6f, 0.1f, 0},
          .stopAction = engine::render::StopAction::DESTROY};
}

engine::render::ParticleSettings FireworkSettings(int index) {
  static constexpr engine::Color colors[] = {
      {1, 0.3f, 0.3f, 1}, {0.3f, 1, 0.4f, 1}, {0.35f, 0.6f, 1, 1}, {1, 0.9f, 0.3f, 1}, {1, 0.4f, 1, 1}, {0.3f, 1, 1, 1}};
  engine::Color color = colors[index % 6];
  engine::Color fade = color;
  fade.a = 0;
  return {.count = 60, .duration = 1.6f, .lifetime = 1.4f, .startSpeed = 7, .coneDegrees = 60, .startSize = 0.2f,
          .gravity = 4, .startColor = color, .endColor = fade, .loop = true};
}

engine::ui::RectTransform& Stretch(engine::GameObject& object) {
  auto& rect = object.AddComponent<engine::ui::RectTransform>();
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetSizeDelta({0, 0});
  return rect;
}

engine::ui::Text& AddLabel(engine::GameObject& parent, const char* name, engine::Vector2 anchor, engine::Vector2 offset,
                           float fontSize) {
  engine::GameObject& object = parent.CreateChild(name);
  auto& rect = object.AddComponent<engine::ui::RectTransform>();
  rect.SetAnchors(anchor, anchor);
  rect.SetAnchoredPosition(offset);
  rect.SetSizeDelta({600, fontSize * 1.5f});
  auto& text = object.AddComponent<engine::ui::Text>();
  text.SetFontSize(fontSize);
  text.SetOutline(LABEL_OUTLINE, fontSize * LABEL_OUTLINE_SHARE);
  text.SetShadow(LABEL_SHADOW, {0, -fontSize * LABEL_SHADOW_SHARE});
  text.SetAlignment(engine::ui::TextAlignment::MIDDLE_CENTER);
  text.SetRaycastTarget(false);
  return text;
}

}  // namespace

void RegisterEffectTemplates(engine::Templates& templates) {
  templates.Register(HIT_EFFECT_TEMPLATE, [](engine::GameObject& root) {
    root.AddComponent<engine::render::ParticleEffect>().SetSettings(HitEffectSettings());
  });
}

namespace {

struct World {
  engine::render::Camera& camera;
  engine::GameObject& ground;
  engine::GameObject& water;
};

// Sky, sun, the ground disc and the sea; the stage fits them to its element.
World BuildWorld(engine::Scene& scene) {
  auto& camera = scene.CreateObject("Main Camera").AddComponent<engine::render::Camera>();
  camera.SetMain(true);
  // Each element's angle frames it with its ring inside a square view, so spanning the narrower
  // side keeps the whole stage in view on a screen of any shape.
  camera.SetFieldOfViewAxis(engine::render::FieldOfViewAxis::NARROWER_SIDE);
  camera.GetTransform().SetPosition(CAMERA_POSITION);
  const engine::AppInfo& app = scene.GetEngine().App();
  camera.GetTransform().LookAt(app.screenHeight > app.screenWidth ? PORTRAIT_CAMERA_AIM : CAMERA_AIM);
  camera.SetBackgroundColor({0.52f, 0.74f, 0.92f, 1});

  engine::GameObject& sun = scene.CreateObject("Sun");
  sun.GetTransform().SetLocalEulerAngles({50, -35, 0});
  sun.AddComponent<engine::render::DirectionalLight>().SetAmbientColor({0.42f, 0.45f, 0.52f, 1});

  // A low disc whose top is at height 0, where the voxel grid stands.
  engine::GameObject& ground = scene.CreateObject("Ground");
  ground.GetTransform().SetLocalScale({20, 0.6f, 20});
  ground.GetTransform().SetPosition({0, -0.3f, 0});
  ground.AddComponent<engine::render::MeshRenderer>(engine::render::MakeCylinder(48),
                                                    std::make_shared<engine::render::Material>("Lit"));
  engine::GameObject& water = scene.CreateObject("Water");
  water.GetTransform().SetPosition({0, -0.45f, 0});
  water.AddComponent<engine::render::LowPolyWater>(engine::render::LowPolyWater::Def{.waveHeight = 0.12f});
  return {camera, ground, water};
}

struct StageParts {
  PlayersSpawner& ring;
  Stage& stage;
};

// The voxel cube with its drawer, and the stage controller with the soldiers' ring and the
// fireworks.
StageParts BuildStage(engine::Scene& scene, const GameContent& content, World& world) {
  engine::GameObject& cubeObject = scene.CreateObject("VoxelCube");
  cubeObject.AddComponent<VoxelCube>();
  cubeObject.AddComponent<CubeDrawer>(CubeDrawer::Settings{
      .instanceMesh = engine::render::Mesh::UnitCube(),
      .instanceMaterial = std::make_shared<engine::render::Material>("Voxel")});

  engine::GameObject& stageObject = scene.CreateObject("Stage");
  engine::GameObject& fireworksParent = stageObject.CreateChild("Fireworks");
  Stage::Settings stageSettings{.ground = &world.ground, .camera = &world.camera, .hitEffectTemplate = HIT_EFFECT_TEMPLATE};
  for (int i = 0; i < FIREWORK_COUNT; ++i) {
    engine::GameObject& firework = fireworksParent.CreateChild("Firework");
    firework.SetActive(false);
    auto& effect = firework.AddComponent<engine::render::ParticleEffect>();
    effect.SetSettings(FireworkSettings(i));
    stageSettings.fireworks.push_back(&effect);
  }
  PlayersSpawner& ring =
      stageObject.CreateChild("Army").AddComponent<PlayersSpawner>(PlayersSpawner::Settings{content.army.SoldierTemplates});
  Stage& stage = stageObject.AddComponent<Stage>(stageSettings);
  // Components start in the order they were made: the stage sets the location for its stage
  // number when it starts, so the colours are taken after it.
  world.ground.AddComponent<Ground>();
  world.water.AddComponent<Water>();
  return {ring, stage};
}

// A window under `label` in which a still copy of `soldierTemplate` turns, by itself and by drags;
// it goes with the label.
void BuildUnlockPreview(engine::Scene& scene, engine::GameObject& label, const std::string& soldierTemplate) {
  engine::GameObject& corner = scene.CreateObject("UnlockPreview");
  corner.GetTransform().SetPosition(PREVIEW_STAGE);
  engine::GameObject& turntable = corner.CreateChild("Turntable");
  engine::GameObject& eye = corner.CreateChild("Camera");
  eye.GetTransform().SetLocalPosition(PREVIEW_CAMERA);
  eye.GetTransform().LookAt(PREVIEW_STAGE + PREVIEW_AIM);
  auto& camera = eye.AddComponent<engine::render::Camera>();
  camera.SetFieldOfView(32);
  camera.SetClipPlanes(0.3f, 12);
  // A card of its own, so the copy never passes for a soldier on the ground behind.
  camera.SetClear(engine::render::CameraClear::COLOR);
  camera.SetBackgroundColor(PREVIEW_BACK);
  camera.SetDepth(1);

  engine::GameObject& window = label.CreateChild("UnlockPreview");
  auto& rect = window.AddComponent<engine::ui::RectTransform>();
  rect.SetAnchoredPosition(PREVIEW_WINDOW_OFFSET);
  rect.SetSizeDelta(PREVIEW_WINDOW_SIZE);
  // Clear: it only takes the drags that turn the soldier. Its edge is drawn over the card.
  window.AddComponent<engine::ui::Image>().SetColor(engine::Color::Clear());
  const struct {
    engine::Vector2 anchorMin, anchorMax, size;
  } edges[] = {{{0, 1}, {1, 1}, {0, PREVIEW_EDGE_WIDTH}},
               {{0, 0}, {1, 0}, {0, PREVIEW_EDGE_WIDTH}},
               {{0, 0}, {0, 1}, {PREVIEW_EDGE_WIDTH, 0}},
               {{1, 0}, {1, 1}, {PREVIEW_EDGE_WIDTH, 0}}};
  for (const auto& edge : edges) {
    engine::GameObject& line = window.CreateChild("Edge");
    auto& lineRect = line.AddComponent<engine::ui::RectTransform>();
    lineRect.SetAnchors(edge.anchorMin, edge.anchorMax);
    lineRect.SetSizeDelta(edge.size);
    auto& image = line.AddComponent<engine::ui::Image>();
    image.SetColor(PREVIEW_EDGE);
    image.SetRaycastTarget(false);
  }
  auto& preview = window.AddComponent<org::vandrel::framework::scene::Object3DPreview>(
      org::vandrel::framework::scene::Object3DPreview::Def{.parent = &turntable, .camera = &camera});
  // A look, not a fighter: the copy never wakes to shoot.
  if (engine::GameObject* soldier = preview.AddObject(soldierTemplate))
    if (Unit* unit = soldier->GetComponent<Unit>()) unit->SetEnabled(false);
}

// The extra soldier and the screen: tap area, the unlock labels, then the bonuses and the menus
// over them all.
void BuildScreen(engine::Scene& scene, const GameContent& content, StageParts stage) {
  PlayersSpawner& ring = stage.ring;
  // The first tier, held by its spawner until the player's level unlocks it.
  engine::GameObject* extra = scene.GetEngine().GetTemplates().Instantiate(content.army.SoldierTemplates.front(), scene);

  scene.CreateObject("EventSystem").AddComponent<engine::ui::EventSystem>();
  engine::GameObject& canvas = scene.CreateObject("Canvas");
  // Laid out like the menus, so the unlock labels keep their size beside the panel in every shape.
  auto& canvasRoot = canvas.AddComponent<engine::ui::UiRoot>();
  canvasRoot.SetReferenceResolution({1080, 1920});
  canvasRoot.SetScaleMode(engine::ui::ScaleMode::SHRINK_TO_FIT);
  engine::GameObject& tapArea = canvas.CreateChild("TapArea");
  Stretch(tapArea);
  tapArea.AddComponent<engine::ui::Image>().SetColor(engine::Color::Clear());
  Unit* extraUnit = extra ? extra->GetComponent<Unit>() : nullptr;
  TapShoot& tap = tapArea.AddComponent<TapShoot>(
      TapShoot::Settings{.unit = extraUnit, .tapMarkerTemplate = content.army.TapMarkerTemplate});
  tapArea.AddComponent<TapShooterChoice>(&tap, extraUnit, &ring);

  engine::ui::Text& levelNumber = AddLabel(canvas, "ExtraSoldierLevel", UNLOCK_LABELS_ANCHOR, {0, 80}, 84);
  engine::ui::Text& levelCaption = AddLabel(canvas, "ExtraSoldierCaption", UNLOCK_LABELS_ANCHOR, {0, 20}, 46);
  org::vandrel::corvath::ui_build::Localize(levelCaption, org::vandrel::corvath::text_keys::LEVEL_TO_UNLOCK);
  BuildUnlockPreview(scene, levelNumber.Owner(), content.army.SoldierTemplates.front());
  engine::GameObject& spawner = scene.CreateObject("ExtraSoldier");
  spawner.GetTransform().SetPosition(EXTRA_SOLDIER_POSITION);
  spawner.AddComponent<UserUnitSpawner>(UserUnitSpawner::Settings{
      .unit = extra, .levelNumberText = &levelNumber, .levelText = &levelCaption, .level = EXTRA_SOLDIER_LEVEL});

  // The menus are laid out for a phone held upright: on a wide window they keep their shape, over
  // the labels and the tap area.
  engine::GameObject& menusCanvas = scene.CreateObject("MenusCanvas");
  auto& menusRoot = menusCanvas.AddComponent<engine::ui::UiRoot>();
  menusRoot.SetReferenceResolution({1080, 1920});
  menusRoot.SetScaleMode(engine::ui::ScaleMode::SHRINK_TO_FIT);
  menusRoot.SetSortOrder(1);
  // The interface keeps to the screen's safe area and clear of the banner.
  engine::GameObject& frame = menusCanvas.CreateChild("SafeArea");
  Stretch(frame);
  frame.AddComponent<org::vandrel::framework::scene::SafeArea>();
  org::vandrel::corvath::BuildBonusesPanel(frame, stage.stage.OnEnd());
  org::vandrel::corvath::BuildGameMenus(scene, frame);
  // Debug builds grey the interface out and back with the C key. Made after the menus, it starts
  // after their controller has made the playing screen, and so takes its graphics.
  if (BaseGameConfig::IsDebug()) menusCanvas.AddComponent<org::vandrel::framework::scene::GrayscaleUI>();
}

}  // namespace

void BuildMainScene(engine::Scene& scene, const GameContent& content) {
  // Made with the first game scene, once the player's record is loaded; it stays for the run.
  if (!org::vandrel::corvath::OfflineEarnings::Instance())
    scene.CreateObject("OfflineEarnings").AddComponent<org::vandrel::corvath::OfflineEarnings>();
  World world = BuildWorld(scene);
  BuildScreen(scene, content, BuildStage(scene, content, world));
}

}  // namespace corvath
