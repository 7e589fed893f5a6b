#pragma once
// The engine fixture with animators: no test here may log an error or an exception.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/tests/engine_fixture.h"

namespace engine::anim::testing {

class AnimFixture : public engine::testing::EngineFixture {
 protected:
  AnimFixture() : EngineFixture(7) {}
  ~AnimFixture() override {
    EXPECT_EQ(errors, std::vector<std::string>{});
    EXPECT_EQ(exceptions, std::vector<std::string>{});
  }

  Animator& MakeAnimator(AnimatorController controller, const char* name = "Model") {
    return scene.CreateObject(name).AddComponent<Animator>(std::make_shared<const AnimatorController>(std::move(controller)));
  }
  // Quarter seconds add up exactly in floats, so normalised times compare exactly.
  void Run(float seconds, float frame = 0.25f) {
    for (float done = 0; done < seconds; done += frame) engine.Step(frame);
  }
};

}  // namespace engine::anim::testing
