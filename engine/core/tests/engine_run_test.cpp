// One engine at a time, the fixed steps one frame may run, and services that end with their run.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/run_singleton.h"
#include "engine/core/tests/engine_fixture.h"

namespace engine {
namespace {

class EngineRunTest : public testing::EngineFixture {};

TEST_F(EngineRunTest, ASecondEngineIsRefusedAndTheFirstRunsOn) {
  const auto otherFolder = dataFolder / "other";
  try {
    Engine second({.dataFolder = otherFolder});
    FAIL() << "a second engine was made";
  } catch (const std::logic_error& refused) {
    EXPECT_NE(std::string(refused.what()).find("another engine is still running"), std::string::npos) << refused.what();
  }
  EXPECT_FALSE(std::filesystem::exists(otherFolder)) << "refused before it touched anything";
  EXPECT_EQ(&Engine::Current(), &engine);
  Frame();
  EXPECT_EQ(engine.GetTime().FrameCount(), 1);

  // From here on `engine` and `scene` refer to freed objects and must not be used. The fixture's
  // destructor resets `owned` again, which does nothing on an empty pointer.
  owned.reset();
  EXPECT_FALSE(Engine::HasCurrent());
  Engine next({.dataFolder = otherFolder});
  EXPECT_EQ(&Engine::Current(), &next);
}

TEST(FixedStepTest, AFrameRunsAtMostAThirdOfASecondOfFixedSteps) {
  struct Case {
    std::vector<float> frames;
    float timeScale;
    int fixedSteps;
  };
  // The counts follow from steps of 0.02 s: a frame of 0.05 s holds two and leaves 0.01 s. A frame
  // is cut to 1/3 s, which holds 16 steps, or 0.32 s. In the row with two frames, the 0.0133 s
  // left over and the new 0.01 s make 0.0233 s, enough for a seventeenth.
  const Case cases[] = {
      {{0.0f}, 1, 0},
      {{-1.0f}, 1, 0},
      {{0.02f}, 1, 1},
      {{0.05f}, 1, 2},
      {{0.3f}, 1, 15},
      {{1.0f / 3}, 1, 16},
      {{0.5f}, 1, 16},
      {{3600.0f}, 1, 16},
      {{0.25f}, 2, 16},    // the cap is on scaled time
      {{0.5f}, 0.5f, 12},  // 0.25 scaled seconds
      {{10.0f, 0.01f}, 1, 17},  // the capped frame leaves 1/3 - 0.32 s for the next
      {{0.02f, 0.02f, 0.02f}, 1, 3},
  };
  const auto folder = testing::FreshTempFolder();
  for (const Case& row : cases) {
    // A new engine for each row starts with no time left over from the last one. It ends with the
    // loop body, as it must before the next can be made.
    Engine engine({.dataFolder = folder, .seed = 1});
    engine.GetTime().SetTimeScale(row.timeScale);
    int steps = 0;
    engine.OnFixedStep().Subscribe([&steps] { ++steps; });
    for (float frame : row.frames) engine.Step(frame);
    EXPECT_EQ(steps, row.fixedSteps) << ::testing::PrintToString(row.frames) << " at scale " << row.timeScale;
  }
  std::filesystem::remove_all(folder);
}

struct Service {
  int uses = 0;
};

TEST(RunSingletonTest, LivesUntilItsEngineShutsDown) {
  auto folder = testing::FreshTempFolder();
  {
    Engine engine({.dataFolder = folder});
    // Existing only looks; the first call to Instance is what makes the service.
    EXPECT_EQ(RunSingleton<Service>::Existing(), nullptr);
    RunSingleton<Service>::Instance().uses = 3;
    EXPECT_EQ(RunSingleton<Service>::Instance().uses, 3);
  }
  EXPECT_EQ(RunSingleton<Service>::Existing(), nullptr);
  {
    Engine engine({.dataFolder = folder});
    // Zero rather than 3 shows that the second run got a new object.
    EXPECT_EQ(RunSingleton<Service>::Instance().uses, 0);
  }
  std::filesystem::remove_all(folder);
}

// Reaches for another service as it goes, as a service that saves through another does.
struct Closing {
  // Nothing in that run asks for Service earlier, so this call creates it while the engine is
  // already shutting down.
  ~Closing() { RunSingleton<Service>::Instance().uses = 9; }
};

TEST(RunSingletonTest, OneMadeDuringShutdownEndsWithTheRunToo) {
  auto folder = testing::FreshTempFolder();
  {
    Engine engine({.dataFolder = folder});
    RunSingleton<Closing>::Instance();
  }
  EXPECT_EQ(RunSingleton<Closing>::Existing(), nullptr);
  EXPECT_EQ(RunSingleton<Service>::Existing(), nullptr);
  {
    Engine engine({.dataFolder = folder});
    // A Service left over from the shutdown above would still show 9.
    EXPECT_EQ(RunSingleton<Service>::Instance().uses, 0);
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace engine
