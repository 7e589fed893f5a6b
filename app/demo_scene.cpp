#include "app/demo_scene.h"

#include <fmt/format.h>

#include <iostream>

namespace corvath {

namespace {

// Turns its object about the vertical axis, in scaled time.
class Turner : public engine::Component {
 public:
  void Update() override {
    engine::Transform& transform = GetTransform();
    engine::Vector3 angles = transform.LocalEulerAngles();
    angles.y += DEGREES_PER_SECOND * GetTime().DeltaTime();
    transform.SetLocalEulerAngles(angles);
  }

 private:
  static constexpr float DEGREES_PER_SECOND = 90;
};

// Reports the run once a second of game time.
class FrameReport : public engine::Component {
 public:
  void Start() override { Invoke(&FrameReport::Report, 1.0f); }
  void Report() {
    const engine::Time& time = GetTime();
    std::cout << fmt::format("frame {} at {:.2f} s of game time\n", time.FrameCount(), time.TimeSinceStart());
    Invoke(&FrameReport::Report, 1.0f);
  }
};

}  // namespace

void RegisterDemoScene(engine::Engine& engine) {
  engine.Scenes().Register("Scenes/Demo.scene", [](engine::Scene& scene) {
    scene.CreateObject("Turner").AddComponent<Turner>();
    scene.CreateObject("Report").AddComponent<FrameReport>();
  });
}

}  // namespace corvath
