// A frame without registrations or new delayed calls allocates nothing in the dispatcher. It links
// the counting allocator, which replaces the global one, so it is an executable of its own.

#include <cstdint>

#include "engine/core/tests/counting_allocator.h"
#include "engine/core/tests/engine_fixture.h"
#include "framework/core/updater.h"


namespace org::vandrel::framework {
namespace {

struct Counter : ITick, ITickFixed, ITickLater {
  int calls = 0;
  void Tick() override { ++calls; }
  void TickFixed() override { ++calls; }
  void TickLater() override { ++calls; }
};

TEST(UpdaterAllocationTest, QuietFramesAllocateNothing) {
  auto folder = engine::testing::FreshTempFolder();
  {
    engine::Engine engine({.dataFolder = folder});
    Updater& updater = engine.Scenes().CreateScene("Test").CreateObject("Dispatcher").AddComponent<Updater>();
    Counter a, b;
    updater.Add(static_cast<ITick*>(&a));
    updater.Add(static_cast<ITick*>(&b));
    updater.Add(static_cast<ITickFixed*>(&a));
    updater.Add(static_cast<ITickLater*>(&b));
    updater.AddDelayedCall(1000, [] {}, false);
    updater.AddDelayedCall(1000, [] {}, true);
    // Registrations and removals that have come and gone leave their lists behind, empty.
    Counter gone;
    updater.Add(static_cast<ITick*>(&gone));
    updater.Remove(static_cast<ITick*>(&gone));
    updater.AddDelayedCall(0.01f, [] {}, false);
    engine.Step(0.02f);
    engine.Step(0.02f);

    // The dispatcher's own passes, called as the engine would.
    const std::uint64_t before = engine::testing::AllocationCount();
    for (int i = 0; i < 10; ++i) {
      updater.FixedUpdate();
      updater.Update();
      updater.LateUpdate();
    }
    EXPECT_EQ(engine::testing::AllocationCount() - before, 0u);
    EXPECT_GT(a.calls + b.calls, 40);
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

}  // namespace
}  // namespace org::vandrel::framework
