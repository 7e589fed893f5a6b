// Routing taps allocates nothing once the event system has routed one: the hit test, the handler
// lookup, the interaction checks and the pointer records all reuse their storage.

#include "engine/core/tests/counting_allocator.h"
#include "engine/ui/button.h"
#include "engine/ui/opacity_group.h"
#include "engine/ui/tests/ui_fixture.h"

namespace engine::ui {
namespace {

class TapCounter final : public PointerHandler {
 public:
  PointerEventMask HandledEvents() const override { return PointerEventMask(PointerEventType::CLICK); }
  void OnPointerClick(const PointerEventData&) override { ++clicks; }
  int clicks = 0;
};

class TapAllocTest : public testing::UiFixture {};

TEST_F(TapAllocTest, ATapOnAWarmEventSystemAllocatesNothing) {
  UiRoot& top = MakeRoot("Top", 1);
  MakeRoot("Below", 0);
  GameObject& panel = Element(top, "Panel", {0, 0, 400, 400}).Owner();
  panel.AddComponent<OpacityGroup>();
  GameObject& card = Element(panel, "Card", {100, 100, 100, 100}).Owner();
  TapCounter& counter = card.AddComponent<TapCounter>();
  card.AddComponent<Button>();  // a selectable checks the groups above it every frame

  Tap({150, 150});
  const std::uint64_t before = engine::testing::AllocationCount();
  Tap({150, 150});
  Tap({350, 350});  // a miss: bubbles up to nothing
  EXPECT_EQ(engine::testing::AllocationCount() - before, 0u);
  EXPECT_EQ(counter.clicks, 2);
}

}  // namespace
}  // namespace engine::ui
