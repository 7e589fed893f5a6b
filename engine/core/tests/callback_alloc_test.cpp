// Bound member calls are made, copied, compared and called every frame (delayed calls, tweens,
// leaving events): none of it may touch the heap. This binary counts its own operator new.

#include <cstdlib>
#include <new>

#include "engine/core/tests/engine_fixture.h"

namespace {
// Only this binary's tests read it; plain, since the tests run on one thread.
long g_allocations = 0;
}  // namespace

void* operator new(std::size_t size) {
  ++g_allocations;
  if (void* memory = std::malloc(size ? size : 1)) return memory;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }

namespace engine {
namespace {

struct Service {
  int calls = 0;
  void Hear(int value) { calls += value; }
};

struct Counter : Component {
  int calls = 0;
  void Hear(int value) { calls += value; }
};

class CallbackAllocationTest : public testing::EngineFixture {};

TEST_F(CallbackAllocationTest, BindingCopyingComparingAndCallingAMemberAllocateNothing) {
  using C = Callback<void(int)>;
  Service service;
  Counter& counter = scene.CreateObject("C").AddComponent<Counter>();

  const long before = g_allocations;
  const C toService = C::Bind(&service, &Service::Hear);
  const C toComponent = C::Bind(&counter, &Counter::Hear);
  C copy = toComponent;
  const bool same = copy == C::Bind(&counter, &Counter::Hear) && !(copy == toService);
  copy(2);
  toService(3);
  copy = toService;
  copy(4);
  const long made = g_allocations - before;

  EXPECT_EQ(made, 0);
  EXPECT_TRUE(same);
  EXPECT_EQ(counter.calls, 2);
  EXPECT_EQ(service.calls, 7);
}

}  // namespace
}  // namespace engine
