#pragma once
// A fresh engine on a fresh temporary data folder, one scene, and the warnings it logs.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"

namespace engine::anim::testing {

class AnimFixture : public ::testing::Test {
 protected:
  AnimFixture()
      : dataFolder(FreshFolder()),
        owned(std::make_unique<Engine>(EngineSettings{.dataFolder = dataFolder, .seed = 7})),
        engine(*owned),
        scene(engine.Scenes().CreateScene("Test")) {
    engine.Log().OnMessage().Subscribe([this](const std::string& text, const std::string&, LogType type) {
      if (type == LogType::WARNING) warnings.push_back(text);
      if (type == LogType::ERROR || type == LogType::EXCEPTION) failures.push_back(text);
    });
  }
  ~AnimFixture() override {
    EXPECT_EQ(failures, std::vector<std::string>{});
    owned.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder, ignored);
  }

  Animator& MakeAnimator(AnimatorController controller, const char* name = "Model") {
    return scene.CreateObject(name).AddComponent<Animator>(std::make_shared<const AnimatorController>(std::move(controller)));
  }
  // Quarter seconds add up exactly in floats, so normalised times compare exactly.
  void Run(float seconds, float frame = 0.25f) {
    for (float done = 0; done < seconds; done += frame) engine.Step(frame);
  }

  static std::filesystem::path FreshFolder() {
    std::random_device device;
    auto folder = std::filesystem::temp_directory_path() / ("corvath-anim-" + std::to_string(device()) + std::to_string(device()));
    std::filesystem::create_directories(folder);
    return folder;
  }

  std::filesystem::path dataFolder;
  std::unique_ptr<Engine> owned;
  Engine& engine;
  Scene& scene;
  std::vector<std::string> warnings;
  std::vector<std::string> failures;
};

}  // namespace engine::anim::testing
