#pragma once
// A fresh engine on a fresh temporary data folder, with one empty scene and the lines its log
// stream takes, by kind. Shared by the engine's folders and the layers above: derive, pass a seed
// if the default does not suit, and add what the folder needs.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace engine::testing {

inline std::filesystem::path FreshTempFolder() {
  std::random_device device;
  auto folder = std::filesystem::temp_directory_path() / ("corvath-test-" + std::to_string(device()) + std::to_string(device()));
  std::filesystem::create_directories(folder);
  return folder;
}

class EngineFixture : public ::testing::Test {
 protected:
  explicit EngineFixture(std::uint64_t seed = 42)
      : dataFolder(FreshTempFolder()),
        owned(std::make_unique<Engine>(EngineSettings{.dataFolder = dataFolder, .seed = seed})),
        engine(*owned),
        scene(engine.Scenes().CreateScene("Test")) {
    engine.Log().OnMessage().Subscribe([this](const std::string& condition, const std::string&, LogType type) {
      if (type == LogType::EXCEPTION) exceptions.push_back(condition);
      if (type == LogType::ERROR) errors.push_back(condition);
      if (type == LogType::WARNING) warnings.push_back(condition);
    });
  }
  ~EngineFixture() override {
    owned.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder, ignored);
  }

  void Frame(float seconds = 1.0f / 60) { engine.Step(seconds); }

  std::filesystem::path dataFolder;
  std::unique_ptr<Engine> owned;
  Engine& engine;
  Scene& scene;
  std::vector<std::string> exceptions;
  std::vector<std::string> errors;
  std::vector<std::string> warnings;
};

}  // namespace engine::testing
