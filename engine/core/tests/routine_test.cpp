// Routines and delayed calls of a component's own method.

#include <string>
#include <vector>

#include "engine/core/tests/engine_fixture.h"

namespace engine {
namespace {

using testing::EngineFixture;

// Drives routines and delayed calls on a single host component and counts what ran in which frame.
// A routine's step returns a Wait that says when to resume, or Done to end; starting a routine
// runs its first step inside StartRoutine, and later steps come from Frame. Script turns a list of
// waits into such a routine and logs the frame number of each step in stepFrames. Delayed calls go
// through Invoke and show up in calls, which the fixture owns so that it can be read after the
// host is destroyed.
struct Host : Component {
  int* calls = nullptr;  // outside the component, so it can be read after the component is gone
  void Ping() { ++*calls; }
  void Other() {}
};

class RoutineTest : public EngineFixture {
 protected:
  // Done in the body, when both host and calls have been initialised; host is declared first, and
  // its initialiser needs the base fixture's scene.
  RoutineTest() { host.calls = &calls; }
  Host& host = scene.CreateObject("Host").AddComponent<Host>();
  int calls = 0;
  std::vector<std::int64_t> stepFrames;

  // A routine that records the frame of each step and waits as told, one wait per step.
  std::unique_ptr<Routine> Script(std::vector<Wait> waits) {
    // Kept behind a shared pointer because the lambda is not mutable, and so that copies of it
    // would advance one common position.
    auto index = std::make_shared<std::size_t>(0);
    // A list of n waits makes n + 1 steps: two waits give steps in frames 1, 2 and 3, the last of
    // which returns Done.
    return MakeRoutine([this, waits, index](const Time& time) {
      stepFrames.push_back(time.FrameCount());
      return *index < waits.size() ? waits[(*index)++] : Wait::Done();
    });
  }
};

TEST_F(RoutineTest, FirstStepRunsAtOnceThenOncePerFrame) {
  Frame();  // frame 1
  RoutineId id = host.StartRoutine(Script({Wait::NextFrame(), Wait::NextFrame()}));
  EXPECT_EQ(stepFrames, (std::vector<std::int64_t>{1}));
  EXPECT_TRUE(host.IsRoutineRunning(id));
  Frame();
  Frame();
  EXPECT_EQ(stepFrames, (std::vector<std::int64_t>{1, 2, 3}));
  EXPECT_FALSE(host.IsRoutineRunning(id));
  EXPECT_EQ(host.RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, SecondsWaitsFollowTheirClock) {
  struct Case {
    Wait wait;
    float timeScale;
    int framesUntilResumed;  // at 0.1 s per frame
  };
  // Resuming needs the summed frames to reach the wait: 0.25 s is not over after 0.2 s but is
  // after 0.3 s, the third frame; 0.35 s needs the fourth.
  const std::vector<Case> cases = {
      {Wait::Seconds(0.25f), 1, 3},
      {Wait::Seconds(0.35f), 1, 4},
      {Wait::UnscaledSeconds(0.25f), 0, 3},
      {Wait::Seconds(0.25f), 0, -1},  // paused: never within the frames tried
  };
  for (const Case& c : cases) {
    stepFrames.clear();
    engine.GetTime().SetTimeScale(c.timeScale);
    host.StartRoutine(Script({c.wait}));
    const std::int64_t started = engine.GetTime().FrameCount();
    for (int i = 0; i < 6 && stepFrames.size() < 2; ++i) Frame(0.1f);
    if (c.framesUntilResumed < 0) {
      EXPECT_EQ(stepFrames.size(), 1u);
    } else {
      ASSERT_EQ(stepFrames.size(), 2u);
      EXPECT_EQ(stepFrames[1] - started, c.framesUntilResumed);
    }
    // A wait that did not end would otherwise stay on the host and could add steps to a later
    // case.
    host.StopAllRoutines();
  }
}

TEST_F(RoutineTest, UntilIsCheckedFromTheNextFrame) {
  bool ready = true;
  host.StartRoutine(Script({Wait::Until([&ready] { return ready; })}));
  EXPECT_EQ(stepFrames.size(), 1u);
  // The condition held when the wait was returned, yet that is not remembered: what counts is its
  // value when the next frame checks it.
  ready = false;
  Frame();
  EXPECT_EQ(stepFrames.size(), 1u);
  ready = true;
  Frame();
  EXPECT_EQ(stepFrames.size(), 2u);
}

TEST_F(RoutineTest, StoppedOneByOneOrAllAndByDeactivation) {
  // Ten waits are far more than the test needs, so a routine that is gone was stopped and did not
  // run out.
  RoutineId first = host.StartRoutine(Script(std::vector<Wait>(10, Wait::NextFrame())));
  RoutineId second = host.StartRoutine(Script(std::vector<Wait>(10, Wait::NextFrame())));
  host.StopRoutine(first);
  EXPECT_FALSE(host.IsRoutineRunning(first));
  EXPECT_TRUE(host.IsRoutineRunning(second));
  host.StopAllRoutines();
  EXPECT_EQ(host.RunningRoutineCount(), 0u);

  host.StartRoutine(Script(std::vector<Wait>(10, Wait::NextFrame())));
  host.Owner().SetActive(false);
  EXPECT_EQ(host.RunningRoutineCount(), 0u);
  EXPECT_FALSE(host.StartRoutine(Script({})));  // refused while inactive
}

// A routine its component keeps as a member, two steps long from each restart.
struct TwoSteps final : Routine {
  // Has to be set back to 0 before a restart; left at 2, the next first step would count 3 and
  // return Done at once.
  int steps = 0;
  Wait Step(const Time&) override { return ++steps < 2 ? Wait::NextFrame() : Wait::Done(); }
};
struct Keeper : Component {
  TwoSteps routine;
};

TEST_F(RoutineTest, AKeptRoutineIsStartedAgainAndNeverFreedByTheComponent) {
  Keeper& keeper = scene.CreateObject("Keeper").AddComponent<Keeper>();
  const RoutineId first = keeper.StartRoutine(keeper.routine);
  Frame();
  EXPECT_EQ(keeper.routine.steps, 2);
  EXPECT_FALSE(keeper.IsRoutineRunning(first));

  keeper.routine.steps = 0;
  // The same object gets a new id for its new run, so the old id cannot be mistaken for it.
  const RoutineId second = keeper.StartRoutine(keeper.routine);
  EXPECT_NE(first, second);
  EXPECT_EQ(keeper.routine.steps, 1) << "the first step runs at once";
  keeper.StopRoutine(second);
  Frame();
  EXPECT_EQ(keeper.routine.steps, 1) << "stopped";

  // Still running as its keeper goes: the component ends the run without freeing its member.
  keeper.routine.steps = 0;
  // Nothing is expected after the frame: deleting a member as if it were a separate allocation
  // would break the run itself. The keeper reference is dead from then on.
  keeper.StartRoutine(keeper.routine);
  keeper.Owner().Destroy();
  Frame();
}

TEST_F(RoutineTest, RoutineMayStopItselfAndStartOthers) {
  int inner = 0;
  host.StartRoutine(MakeRoutine([&](const Time&) {
    host.StartRoutine(MakeRoutine([&inner](const Time&) {
      ++inner;
      return Wait::NextFrame();
    }));
    // Stops the inner routine and also the one executing this line; the NextFrame it returns
    // afterwards must not bring it back.
    host.StopAllRoutines();
    return Wait::NextFrame();
  }));
  EXPECT_EQ(inner, 1);
  EXPECT_EQ(host.RunningRoutineCount(), 0u);
  Frame();
  EXPECT_EQ(inner, 1);
}

TEST_F(RoutineTest, ThrowingRoutineIsReportedAndStopped) {
  int steps = 0;
  host.StartRoutine(MakeRoutine([&steps](const Time&) -> Wait {
    if (++steps == 2) throw std::runtime_error("routine failed");
    return Wait::NextFrame();
  }));
  Frame();
  // The second step threw in the frame before, so this one shows that no third step follows.
  Frame();
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(exceptions, (std::vector<std::string>{"routine failed"}));
  EXPECT_EQ(host.RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, InvokeFiresOnceAfterScaledDelay) {
  host.Invoke(&Host::Ping, 0.25f);
  EXPECT_TRUE(host.IsInvoking(&Host::Ping));
  EXPECT_FALSE(host.IsInvoking(&Host::Other));
  Frame(0.1f);
  Frame(0.1f);
  EXPECT_EQ(calls, 0);
  Frame(0.1f);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(host.IsInvoking(&Host::Ping));

  engine.GetTime().SetTimeScale(0);
  host.Invoke(&Host::Ping, 0.1f);
  Frame(1.0f);
  EXPECT_EQ(calls, 1);
  engine.GetTime().SetTimeScale(1);
  // Time stood still during the 1.0 s frame, so the whole 0.1 s delay was still left; reaching it
  // exactly is enough to fire.
  Frame(0.1f);
  EXPECT_EQ(calls, 2);
}

TEST_F(RoutineTest, InvokeIsCancelledByMethodAndEndsWithTheComponent) {
  host.Invoke(&Host::Ping, 0.1f);
  host.Invoke(&Host::Other, 0.1f);
  host.CancelInvoke(&Host::Ping);
  EXPECT_FALSE(host.IsInvoking(&Host::Ping));
  EXPECT_TRUE(host.IsInvoking(&Host::Other));

  host.Invoke(&Host::Ping, 0.1f);
  host.Owner().SetActive(false);  // delayed calls run on while inactive
  Frame(0.2f);
  EXPECT_EQ(calls, 1);

  host.Invoke(&Host::Ping, 0.1f);
  host.Owner().Destroy();
  // Shorter than the delay, so the host is destroyed with its call still pending; the 0.2 s frame
  // after it would have fired that call.
  Frame(0.05f);
  Frame(0.2f);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engine
