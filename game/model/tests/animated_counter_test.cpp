// The counting label: shows 0 when made, waits out its hide delay, counts at a fixed rate without
// passing the target, and runs its callback once.

#include "engine/core/tests/engine_fixture.h"
#include "engine/ui/text.h"
#include "game/model/animated_counter.h"

namespace {

class AnimatedCounterTest : public engine::testing::EngineFixture {
 protected:
  // Frames of a quarter second keep every step exact in floats.
  static constexpr float FRAME = 0.25f;

  AnimatedCounter& MakeCounter(AnimatedCounterType type) {
    label = &object.AddComponent<engine::ui::Text>();
    return object.AddComponent<AnimatedCounter>(AnimatedCounter::Settings{.type = type});
  }

  engine::GameObject& object = scene.CreateObject("Counter");
  engine::ui::Text* label = nullptr;
  int callbacks = 0;
};

TEST_F(AnimatedCounterTest, CountsDownToTheTargetAndCallsBackOnce) {
  AnimatedCounter& counter = MakeCounter(AnimatedCounterType::Int);
  EXPECT_EQ(label->GetText(), "0");
  counter.SetValue(10);
  counter.SetValue(0.0f, 2.0f, 0.0f, [this] { ++callbacks; }, "", " coins");
  EXPECT_EQ(counter.GetValue(), 0);
  Frame(FRAME);  // the count starts after this frame's updates
  for (int i = 0; i < 4; ++i) Frame(FRAME);
  EXPECT_EQ(counter.CurrentValue(), 5);  // 5 per second
  EXPECT_EQ(label->GetText(), "5 coins");
  for (int i = 0; i < 10; ++i) Frame(FRAME);
  EXPECT_EQ(counter.CurrentValue(), 0);
  EXPECT_EQ(label->GetText(), "0 coins");
  EXPECT_EQ(callbacks, 1);
  EXPECT_FALSE(counter.IsStart());
}

TEST_F(AnimatedCounterTest, WaitsHiddenThenShowsMinutesAndSecondsWithoutPassingTheTarget) {
  AnimatedCounter& counter = MakeCounter(AnimatedCounterType::Time);
  object.SetActive(false);
  counter.SetValue(1.0f, 0.5f, 125.7f, nullptr, "[", "]");
  for (int i = 0; i < 3; ++i) Frame(FRAME);  // inside the hide delay
  EXPECT_FALSE(object.ActiveSelf());
  Frame(FRAME);  // one second: shown, counting from the next frame on
  EXPECT_TRUE(object.ActiveSelf());
  EXPECT_TRUE(counter.IsStart());
  Frame(FRAME);
  EXPECT_EQ(label->GetText(), "[01:02]");  // half way, whole seconds
  Frame(FRAME);
  Frame(FRAME);
  EXPECT_EQ(counter.CurrentValue(), 125.7f);
  EXPECT_EQ(label->GetText(), "[02:05]");
  EXPECT_FALSE(counter.IsStart());
}

TEST_F(AnimatedCounterTest, ALaterCountKeepsTheStartAnEarlierOneScheduled) {
  AnimatedCounter& counter = MakeCounter(AnimatedCounterType::Int);
  counter.SetValue(0.5f, 1.0f, 10.0f, nullptr, "", "");
  counter.SetValue(5.0f, 1.0f, 20.0f, nullptr, "", "");  // the newer target, counted from the first start
  Frame(FRAME);
  Frame(FRAME);  // half a second: the first call's start
  EXPECT_TRUE(counter.IsStart());
  for (int i = 0; i < 4; ++i) Frame(FRAME);
  EXPECT_EQ(counter.CurrentValue(), 20);
}

TEST_F(AnimatedCounterTest, ZeroDurationJumpsToTheTarget) {
  AnimatedCounter& counter = MakeCounter(AnimatedCounterType::Int);
  counter.SetValue(0.0f, 0.0f, 42.0f, [this] { ++callbacks; }, "", "");
  for (int i = 0; i < 3; ++i) Frame(FRAME);
  EXPECT_EQ(label->GetText(), "42");
  EXPECT_EQ(callbacks, 1);
}

}  // namespace
