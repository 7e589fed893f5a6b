// Tweens: the step schedule, the delay, the exact end, targets that go away, a paused game.

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/tests/engine_fixture.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/tween_coroutine.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// Frames of a quarter second: exact in binary, so four of them make exactly one second.
constexpr float FRAME = 0.25f;

struct Host : engine::Component {};

class TweenTest : public engine::testing::EngineFixture {
 protected:
  TweenTest() {
    // The frame time a routine started between frames sees, as it would inside a frame.
    Frame(FRAME);
  }

  Host& host = scene.CreateObject("Host").AddComponent<Host>();
  engine::ui::RectTransform& rt = scene.CreateObject("Panel").AddComponent<engine::ui::RectTransform>();
  std::vector<std::string> journal;
  std::vector<float> values;
};

TEST_F(TweenTest, ToValueStepsEachFrameThenEndsExactly) {
  engine::RoutineId id = host.StartRoutine(TweenCoroutine::ToValue(
      [this](float value) { values.push_back(value); }, 0, 10, 1, 0, [this] { values.push_back(-1); }));
  EXPECT_EQ(values, (std::vector<float>{0}));  // the first step runs inside StartRoutine
  for (int i = 0; i < 4; ++i) Frame(FRAME);
  // The elapsed time reaches exactly the duration: one more step at fraction 1.
  EXPECT_EQ(values, (std::vector<float>{0, 2.5f, 5, 7.5f, 10}));
  Frame(FRAME);
  EXPECT_EQ(values, (std::vector<float>{0, 2.5f, 5, 7.5f, 10, 10, -1}));
  EXPECT_TRUE(host.IsRoutineRunning(id));  // one more frame before it is done
  Frame(FRAME);
  EXPECT_FALSE(host.IsRoutineRunning(id));
  EXPECT_EQ(values.size(), 7u);
}

TEST_F(TweenTest, AKeptValueTweenRestartedMidwayRunsLikeANewOne) {
  ValueTween tween;
  auto start = [&] {
    tween.Restart([this](float value) { values.push_back(value); }, 0, 10, 1, 0, [this] { values.push_back(-1); });
    return host.StartRoutine(tween);
  };
  engine::RoutineId id = start();
  Frame(FRAME);
  Frame(FRAME);
  host.StopRoutine(id);
  values.clear();
  id = start();
  for (int i = 0; i < 5; ++i) Frame(FRAME);
  EXPECT_EQ(values, (std::vector<float>{0, 2.5f, 5, 7.5f, 10, 10, -1}));
  Frame(FRAME);
  EXPECT_FALSE(host.IsRoutineRunning(id));
}

TEST_F(TweenTest, OnlyAPositiveDelayWaits) {
  const float noDelays[] = {0, -1, std::nanf("")};
  for (float delay : noDelays) {
    values.clear();
    host.StartRoutine(TweenCoroutine::ToValue([this](float value) { values.push_back(value); }, 3, 5, 1, delay));
    EXPECT_EQ(values, (std::vector<float>{3})) << delay;
  }
  host.StopAllRoutines();

  values.clear();
  host.StartRoutine(TweenCoroutine::ToValue([this](float value) { values.push_back(value); }, 3, 5, 1, 0.5f));
  Frame(FRAME);
  EXPECT_TRUE(values.empty());
  Frame(FRAME);
  EXPECT_EQ(values, (std::vector<float>{3}));
}

TEST_F(TweenTest, TheStartIsReadWhenTheDelayEnds) {
  rt.SetAnchoredPosition({0, 0});
  host.StartRoutine(TweenCoroutine::MoveTo(rt, {100, 0}, 1, [this] { journal.push_back("end"); }, 0.5f));
  Frame(FRAME);
  EXPECT_EQ(rt.AnchoredPosition(), (Vector2{0, 0}));  // nothing written during the delay
  rt.SetAnchoredPosition({50, 20});                   // another tween moved it meanwhile
  Frame(FRAME);
  EXPECT_EQ(rt.AnchoredPosition(), (Vector2{50, 20}));
  Frame(FRAME);
  EXPECT_EQ(rt.AnchoredPosition(), (Vector2{62.5f, 15}));
  EXPECT_TRUE(journal.empty());
}

TEST_F(TweenTest, MoveToCallsBackOnceAtTheTarget) {
  const Vector2 target{0.1f, -0.3f};  // not reached exactly by interpolation
  host.StartRoutine(TweenCoroutine::MoveTo(rt, target, 0.6f, [&] {
    journal.push_back(rt.AnchoredPosition() == target ? "at target" : "elsewhere");
  }));
  for (int i = 0; i < 6; ++i) Frame(FRAME);
  EXPECT_EQ(journal, (std::vector<std::string>{"at target"}));
}

TEST_F(TweenTest, JumpToHopsAndLandsWhereItStarted) {
  rt.SetAnchoredPosition({30, 40});
  host.StartRoutine(TweenCoroutine::JumpTo(rt, 100, 1));
  std::vector<Vector2> path{rt.AnchoredPosition()};
  for (int i = 0; i < 5; ++i) {
    Frame(FRAME);
    path.push_back(rt.AnchoredPosition());
  }
  for (const Vector2& at : path) EXPECT_EQ(at.x, 30);
  EXPECT_FLOAT_EQ(path[2].y, 40 + 50);  // height × ½ × sin(π/2) halfway
  EXPECT_GT(path[1].y, 40);
  EXPECT_GT(path[3].y, path[1].y);  // higher at ¾ than at ¼: the arc leans late
  EXPECT_EQ(path[5], (Vector2{30, 40}));  // exactly the start, not the sine's rounding
}

TEST_F(TweenTest, EachTargetReachesItsExactEnd) {
  engine::GameObject& parent = scene.CreateObject("Parent");
  parent.GetTransform().SetLocalPosition({10, 0, 0});
  engine::Transform& node = parent.CreateChild("Node").GetTransform();
  auto& image = scene.CreateObject("Bar").AddComponent<engine::ui::Image>();
  image.SetFillAmount(0.2f);

  host.StartRoutine(TweenCoroutine::MoveTo(node, {20, 4, 0.3f}, 1));
  host.StartRoutine(TweenCoroutine::LocalScaleTo(node, {3, 0.7f, 1}, 1));
  host.StartRoutine(TweenCoroutine::FillAmount(image, 0.9f, 1));
  Frame(FRAME);
  Frame(FRAME);
  // Halfway. The position is the world one: the parent's offset is part of the start.
  EXPECT_NEAR(node.Position().x, 15, 1e-4f);
  EXPECT_NEAR(node.LocalScale().x, 2, 1e-5f);
  EXPECT_NEAR(image.FillAmount(), 0.55f, 1e-6f);
  for (int i = 0; i < 3; ++i) Frame(FRAME);
  EXPECT_EQ(node.Position(), (Vector3{20, 4, 0.3f}));
  EXPECT_EQ(node.LocalScale(), (Vector3{3, 0.7f, 1}));
  EXPECT_EQ(image.FillAmount(), 0.9f);
}

TEST_F(TweenTest, APausedGameHoldsTheTween) {
  engine.GetTime().SetTimeScale(0);
  Frame(FRAME);  // a paused frame, so the first step too adds no time
  host.StartRoutine(TweenCoroutine::ToValue([this](float value) { values.push_back(value); }, 0, 1, 0.5f, 0,
                                            [this] { journal.push_back("end"); }));
  host.StartRoutine(TweenCoroutine::ToValue([this](float value) { values.push_back(100 + value); }, 0, 1, 0.5f, 0.25f));
  for (int i = 0; i < 20; ++i) Frame(FRAME);
  EXPECT_TRUE(journal.empty());
  for (float value : values) EXPECT_EQ(value, 0);  // the delayed one never began
  engine.GetTime().SetTimeScale(1);
  for (int i = 0; i < 4; ++i) Frame(FRAME);
  EXPECT_EQ(journal, (std::vector<std::string>{"end"}));
  EXPECT_EQ(values.back(), 101);
}

TEST_F(TweenTest, ATweenEndsQuietlyWhenItsTargetOrRunnerGoes) {
  engine::Action end = [this] { journal.push_back("end"); };
  engine::RoutineId moving = host.StartRoutine(TweenCoroutine::MoveTo(rt, {100, 0}, 1, end));
  rt.Owner().Destroy();
  Frame(FRAME);
  Frame(FRAME);
  EXPECT_FALSE(host.IsRoutineRunning(moving));

  host.StartRoutine(TweenCoroutine::ToValue([](float) {}, 0, 1, 0.5f, 0, end));
  Frame(FRAME);
  host.StopAllRoutines();
  for (int i = 0; i < 4; ++i) Frame(FRAME);
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(exceptions.empty());
}

TEST_F(TweenTest, ANonPositiveDurationEndsAtOnce) {
  host.StartRoutine(TweenCoroutine::ToValue([this](float value) { values.push_back(value); }, 0, 10, 0, 0,
                                            [this] { journal.push_back("end"); }));
  EXPECT_EQ(values, (std::vector<float>{10}));
  EXPECT_EQ(journal, (std::vector<std::string>{"end"}));
  EXPECT_EQ(host.RunningRoutineCount(), 1u);
  Frame(FRAME);
  EXPECT_EQ(host.RunningRoutineCount(), 0u);
}

}  // namespace
