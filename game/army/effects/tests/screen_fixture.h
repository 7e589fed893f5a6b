#pragma once
// An engine on a screen of a given size in pixels, with objects placed at a position and
// orthographic cameras: what the camera and pointer effects are tried on.

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "engine/core/tests/engine_fixture.h"
#include "engine/render/camera.h"

namespace effects_testing {

class ScreenFixture : public engine::testing::EngineFixture {
 protected:
  ScreenFixture(int width, int height) {
    engine.App().screenWidth = width;
    engine.App().screenHeight = height;
  }

  engine::GameObject& Node(const char* name, engine::Vector3 at) {
    engine::GameObject& node = scene.CreateObject(name);
    node.GetTransform().SetPosition(at);
    return node;
  }
  engine::render::Camera& OrthographicCamera(engine::Vector3 at, const char* name = "Camera") {
    auto& camera = Node(name, at).AddComponent<engine::render::Camera>();
    camera.SetProjection(engine::render::Projection::ORTHOGRAPHIC);
    return camera;
  }
};

}  // namespace effects_testing
