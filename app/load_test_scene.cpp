/*
 * Registers a scene whose builder sets up a camera, a light, the cube drawer and a canvas with one
 * text. The drawer holds the instance count; the label component polls it in each late update and
 * rewrites the text when it differs from the number last shown. The two are linked only by
 * handles, so the label does nothing once either is gone.
 */
#include "app/load_test_scene.h"

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/directional_light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_root.h"
#include "game/stage/cube_drawer2.h"

namespace corvath {

namespace {

// Shows the current instance count, so the arrow keys' effect can be read off the screen.
class InstanceCountLabel : public engine::Component {
 public:
  InstanceCountLabel(engine::Handle<CubeDrawer2> drawer, engine::Handle<engine::ui::Text> label)
      : _drawer(std::move(drawer)), _label(std::move(label)) {}

  void LateUpdate() override {
    CubeDrawer2* drawer = _drawer.Get();
    engine::ui::Text* label = _label.Get();
    if (!drawer || !label || drawer->InstanceCount() == _shown) return;
    _shown = drawer->InstanceCount();
    label->SetText(std::to_string(_shown) + " instances  (left / right arrow keys)");
  }

 private:
  engine::Handle<CubeDrawer2> _drawer;
  engine::Handle<engine::ui::Text> _label;
  // Starts at -1 so that the first update writes the text even for a count of 0.
  int _shown = -1;
};

}  // namespace

void RegisterLoadTestScene(engine::SceneManager& scenes, int instanceCount) {
  // The count is captured by value because the builder runs when the scene is loaded, after this
  // function has returned.
  scenes.Register(LOAD_TEST_SCENE_PATH, [instanceCount](engine::Scene& scene) {
    auto& camera = scene.CreateObject("Main Camera").AddComponent<engine::render::Camera>();
    camera.SetMain(true);
    camera.SetFieldOfView(60);
    camera.GetTransform().SetPosition({0, 14, -30});
    camera.GetTransform().LookAt({0, 0, 0});
    scene.CreateObject("Light").AddComponent<engine::render::DirectionalLight>().GetTransform().LookAt({0.3f, -1, 0.5f});

    auto material = std::make_shared<engine::render::Material>("Voxel");
    material->SetColor("_Color", {0.9f, 0.6f, 0.3f, 1});
    CubeDrawer2& drawer = scene.CreateObject("LoadTest").AddComponent<CubeDrawer2>(CubeDrawer2::Settings{
        .instanceCount = instanceCount, .instanceMesh = engine::render::Mesh::UnitCube(), .instanceMaterial = material});

    engine::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::ui::UiRoot>().SetReferenceResolution({1920, 1080});
    engine::GameObject& labelObject = canvas.CreateChild("Count");
    auto& rect = labelObject.AddComponent<engine::ui::RectTransform>();
    // Anchors and pivot all sit at the top left corner, so the position below puts the text 24
    // units in from the left edge and 24 down from the top, in the canvas's 1920 by 1080 reference
    // units.
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetPivot({0, 1});
    rect.SetAnchoredPosition({24, -24});
    rect.SetSizeDelta({1200, 60});
    auto& label = labelObject.AddComponent<engine::ui::Text>();
    label.SetFontSize(40);
    // Added last, as it needs both the drawer and the text. The text has no content until this
    // component's first late update.
    canvas.AddComponent<InstanceCountLabel>(&drawer, &label);
  });
}

}  // namespace corvath
