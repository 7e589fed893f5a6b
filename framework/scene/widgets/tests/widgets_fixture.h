#pragma once
// A run for the widgets: the ads fixture's dispatcher, logger and simulated network, an event
// system, and a UI root over the 1280 × 720 screen at one pixel per unit, with helpers that press,
// drag and lift a finger.

#include <string>

#include "engine/core/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_root.h"
#include "framework/services/ads/tests/ads_fixture.h"

namespace org::vandrel::framework::scene::testing {

class WidgetsFixture : public services::ads::testing::AdsFixture {
 protected:
  WidgetsFixture() {
    scene.CreateObject("EventSystem").AddComponent<engine::ui::EventSystem>();
    canvas = &scene.CreateObject("Canvas");
    auto& root = canvas->AddComponent<engine::ui::UiRoot>();
    root.SetScaleMode(engine::ui::ScaleMode::CONSTANT);
    root.SetScaleFactor(1);
  }

  // A full-screen element that pointer hits stop on.
  engine::GameObject& Area(const std::string& name) {
    engine::GameObject& area = canvas->CreateChild(name);
    auto& rect = area.AddComponent<engine::ui::RectTransform>();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    area.AddComponent<engine::ui::Image>();
    return area;
  }

  void Pointer(engine::PointerPhase phase, engine::Vector2 at) {
    engine.GetInput().PushPointer({phase, at, 0});
    Frame(FRAME);
  }

  engine::GameObject* canvas = nullptr;
};

}  // namespace org::vandrel::framework::scene::testing
