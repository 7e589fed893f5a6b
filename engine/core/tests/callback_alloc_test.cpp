// Bound member calls are made, copied, compared and called every frame (delayed calls, tweens,
// leaving events): none of it may touch the heap. This binary links the counting allocator.

#include <cstdint>

#include "engine/core/tests/counting_allocator.h"
#include "engine/core/tests/engine_fixture.h"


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

  const std::uint64_t before = testing::AllocationCount();
  const C toService = C::Bind(&service, &Service::Hear);
  const C toComponent = C::Bind(&counter, &Counter::Hear);
  C copy = toComponent;
  const bool same = copy == C::Bind(&counter, &Counter::Hear) && !(copy == toService);
  copy(2);
  toService(3);
  copy = toService;
  copy(4);
  const std::uint64_t made = testing::AllocationCount() - before;

  EXPECT_EQ(made, 0);
  EXPECT_TRUE(same);
  EXPECT_EQ(counter.calls, 2);
  EXPECT_EQ(service.calls, 7);
}

}  // namespace
}  // namespace engine
