// A frame without registrations or new delayed calls allocates nothing in the dispatcher. The
// global allocator is replaced here to count, which is why this file is an executable of its own.

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/tests/engine_fixture.h"
#include "framework/core/updater.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  ++allocations;
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }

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
    const long before = allocations;
    for (int i = 0; i < 10; ++i) {
      updater.FixedUpdate();
      updater.Update();
      updater.LateUpdate();
    }
    EXPECT_EQ(allocations - before, 0);
    EXPECT_GT(a.calls + b.calls, 40);
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

}  // namespace
}  // namespace org::vandrel::framework
