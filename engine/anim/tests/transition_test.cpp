// Transitions: conditions, trigger consumption, exit times, any-state transitions and blends.

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/tests/anim_fixture.h"
#include "engine/anim/transition_rules.h"

namespace engine::anim {
namespace {

using testing::AnimFixture;
using TransitionTest = AnimFixture;

// A soldier-like machine: idling, a short wind-up, and an attack that can restart itself.
AnimatorController Soldier() {
  // Starts in "stay", the first state listed. The way back from "attack" has an exit time and no
  // condition, so it fires once the 1 second clip has played. Keep the order of the transitions:
  // the blend test changes transitions[1] and expects the one into "attack".
  return {.parameters = {{.name = "preAttack"}, {.name = "attack"}, {.name = "stay"}},
          .states = {{.name = "stay", .loop = true}, {.name = "pre", .loop = true}, {.name = "attack", .length = 1}},
          .transitions = {{.from = "stay", .to = "pre", .conditions = {{.parameter = "preAttack"}}},
                          {.to = "attack", .conditions = {{.parameter = "attack"}}},
                          {.from = "attack", .to = "stay", .exitTime = 1.0f},
                          {.from = "pre", .to = "stay", .conditions = {{.parameter = "stay"}}}}};
}

TEST_F(TransitionTest, ConditionsOnEachParameterKind) {
  struct Case {
    const char* label;
    ParameterDef parameter;
    ConditionMode mode;
    float threshold;
    std::function<void(Animator&)> set;
    bool fires;
  };
  auto setInt = [](int value) { return [value](Animator& animator) { animator.SetInteger("p", value); }; };
  auto setFloat = [](float value) { return [value](Animator& animator) { animator.SetFloat("p", value); }; };
  auto setBool = [](bool value) { return [value](Animator& animator) { animator.SetBool("p", value); }; };
  // Leaves the parameter at its default, so the case tests the starting value.
  auto leave = [](Animator&) {};
  const ParameterDef intParameter{.name = "p", .type = ParameterType::INT};
  const ParameterDef floatParameter{.name = "p", .type = ParameterType::FLOAT};
  const ParameterDef boolParameter{.name = "p", .type = ParameterType::BOOL};
  // GREATER and LESS are strict, so a value equal to the threshold must not fire. An integer
  // threshold of 1.6 is rounded to 2 when the graph is built, so the value 2 equals it.
  const std::vector<Case> cases = {
      {"int equals", intParameter, ConditionMode::EQUALS, 2, setInt(2), true},
      {"int equals, other value", intParameter, ConditionMode::EQUALS, 2, setInt(3), false},
      {"int equals, threshold rounds", intParameter, ConditionMode::EQUALS, 1.6f, setInt(2), true},
      {"int not equal", intParameter, ConditionMode::NOT_EQUAL, 2, setInt(2), false},
      {"int not equal, default 0", intParameter, ConditionMode::NOT_EQUAL, 2, leave, true},
      {"int greater", intParameter, ConditionMode::GREATER, 2, setInt(3), true},
      {"int greater, equal", intParameter, ConditionMode::GREATER, 2, setInt(2), false},
      {"int less", intParameter, ConditionMode::LESS, 2, setInt(1), true},
      {"int less, equal", intParameter, ConditionMode::LESS, 2, setInt(2), false},
      {"int default", {.name = "p", .type = ParameterType::INT, .defaultInt = 5}, ConditionMode::GREATER, 4, leave, true},
      {"float greater", floatParameter, ConditionMode::GREATER, 1.5f, setFloat(1.6f), true},
      {"float greater, equal", floatParameter, ConditionMode::GREATER, 1.5f, setFloat(1.5f), false},
      {"float less", floatParameter, ConditionMode::LESS, 1.5f, setFloat(1.4f), true},
      {"float less, default 0", floatParameter, ConditionMode::LESS, -1, leave, false},
      {"bool if", boolParameter, ConditionMode::IF, 0, setBool(true), true},
      {"bool if, default false", boolParameter, ConditionMode::IF, 0, leave, false},
      {"bool if, default true", {.name = "p", .type = ParameterType::BOOL, .defaultBool = true}, ConditionMode::IF, 0, leave, true},
      {"bool if not", boolParameter, ConditionMode::IF_NOT, 0, leave, true},
      {"bool if not, set", boolParameter, ConditionMode::IF_NOT, 0, setBool(true), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Animator& animator = MakeAnimator(
        {.parameters = {c.parameter},
         .states = {{.name = "idle", .loop = true}, {.name = "next", .loop = true}},
         .transitions = {{.from = "idle", .to = "next", .conditions = {{.parameter = "p", .mode = c.mode, .threshold = c.threshold}}}}});
    // Set before the single frame, which is enough: a ready transition fires at the end of that
    // step, and without a duration the new state is current at once.
    c.set(animator);
    Run(0.25f);
    EXPECT_EQ(animator.GetCurrentStateInfo().name, c.fires ? "next" : "idle");
    animator.Owner().Destroy();
  }
  // A mode that did not suit its parameter would have its transition dropped with a warning, and
  // the cases expecting "idle" would then pass for the wrong reason.
  EXPECT_EQ(warnings, std::vector<std::string>{});
}

TEST_F(TransitionTest, TriggerIsConsumedByTheTransitionThatFires) {
  Animator& animator = MakeAnimator(Soldier());
  animator.SetTrigger("attack");
  Run(0.25f);
  EXPECT_EQ(animator.GetCurrentStateInfo().name, "attack");
  EXPECT_EQ(animator.GetCurrentStateInfo().normalizedTime, 0);
  // Still set, the any-state transition would restart the attack every frame.
  Run(0.5f);
  EXPECT_EQ(animator.GetCurrentStateInfo().normalizedTime, 0.5f);

  // A shot while the attack plays restarts it.
  animator.ResetTrigger("attack");
  // The any-state transition may enter its own target by default, so the running attack goes back
  // to 0.
  animator.SetTrigger("attack");
  Run(0.25f);
  EXPECT_EQ(animator.GetCurrentStateInfo().normalizedTime, 0);
  // Four frames bring the clip to 1, where the exit-time transition returns to "stay" in the same
  // frame.
  Run(1.0f);
  EXPECT_EQ(animator.GetCurrentStateInfo().name, "stay");
}

// A trigger that no available transition reads is not cleared by passing time or by a change of
// state; the reset is what makes the two runs differ.
TEST_F(TransitionTest, UnusedTriggerWaitsUntilUsedOrReset) {
  for (bool reset : {false, true}) {
    SCOPED_TRACE(reset ? "reset while waiting" : "left set");
    Animator& animator = MakeAnimator(Soldier());
    animator.Play("attack");
    animator.SetTrigger("preAttack");  // only "stay" uses it
    Run(0.5f);
    EXPECT_EQ(animator.GetCurrentStateInfo().name, "attack");
    if (reset) animator.ResetTrigger("preAttack");
    // The second of these frames reaches 1 and enters "stay". At most one transition fires per
    // step, so the waiting "preAttack" needs the further frame below.
    Run(0.5f);  // the attack ends: back to "stay"
    Run(0.25f);
    EXPECT_EQ(animator.GetCurrentStateInfo().name, reset ? "stay" : "pre");
    animator.Owner().Destroy();
  }
}

TEST(ExitTimeReached, PlaysThroughTheExitPoint) {
  struct Case {
    double before, after;
    float exitTime;
    bool loop, reached;
  };
  // `before` and `after` are the normalised times around one step. For a loop with an exit time
  // inside (0, 1) the start is excluded and the end included: 0.25 to 0.5 passes 0.5 but 0.5 to
  // 0.75 does not, so two steps meeting at the point fire once. From 0.75 to 1.25 neither 0.5 nor
  // 1.5 is passed, while 0.25 to 2.0 passes both and is still one answer. Exit times of 1.5 and 0
  // follow the plain "once reached" rule even on a loop.
  const Case cases[] = {
      {0.5, 0.75, 1, false, false},  {0.75, 1.0, 1, false, true},   {1.5, 1.75, 1, false, true},
      {0.0, 0.25, 0.5f, false, false}, {0.6, 0.7, 0.5f, false, true},  // non-looping: any time once reached
      {0.25, 0.5, 0.5f, true, true},  {0.5, 0.75, 0.5f, true, false},  // looping: once per loop, at the point
      {0.75, 1.25, 0.5f, true, false}, {1.25, 1.5, 0.5f, true, true},  {0.25, 2.0, 0.5f, true, true},
      {1.75, 2.0, 1.5f, true, true},  {0.0, 0.0, 0.0f, true, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ExitTimeReached(c.before, c.after, c.exitTime, c.loop), c.reached)
        << c.before << " -> " << c.after << " exit " << c.exitTime << (c.loop ? " looping" : "");
}

// On a 0.5 second clip the first frame gives 0.5 and the second gives 1, which meets the exit time
// exactly. With no condition to wait for, "idle" is entered in that frame, at time 0.
TEST_F(TransitionTest, ExitTimeMovesOnWhenTheClipEnds) {
  Animator& animator = MakeAnimator({.states = {{.name = "show", .length = 0.5f}, {.name = "idle", .loop = true}},
                                     .transitions = {{.from = "show", .to = "idle", .exitTime = 1.0f}}});
  Run(0.25f);
  EXPECT_EQ(animator.GetCurrentStateInfo().name, "show");
  EXPECT_EQ(animator.GetCurrentStateInfo().normalizedTime, 0.5f);
  Run(0.25f);
  EXPECT_EQ(animator.GetCurrentStateInfo().name, "idle");
  EXPECT_EQ(animator.GetCurrentStateInfo().normalizedTime, 0);
}

TEST_F(TransitionTest, ExitTimeWithConditionWaitsForBoth) {
  // Non-looping: once past the exit time, the condition alone decides.
  Animator& once = MakeAnimator({.parameters = {{.name = "go", .type = ParameterType::BOOL}},
                                 .states = {{.name = "a", .length = 1}, {.name = "b", .loop = true}},
                                 .transitions = {{.from = "a", .to = "b", .conditions = {{.parameter = "go"}}, .exitTime = 0.5f}}});
  once.SetBool("go", true);
  Run(0.25f);
  EXPECT_EQ(once.GetCurrentStateInfo().name, "a");
  once.SetBool("go", false);
  // With the condition off, the state runs on to 2, well past 0.5: the exit time alone does not
  // fire the transition.
  Run(1.75f);
  EXPECT_EQ(once.GetCurrentStateInfo().normalizedTime, 2.0f);
  once.SetBool("go", true);
  Run(0.25f);
  EXPECT_EQ(once.GetCurrentStateInfo().name, "b");

  // Looping: a condition that comes true after the point waits for the next loop's point.
  Animator& looping = MakeAnimator({.parameters = {{.name = "go", .type = ParameterType::BOOL}},
                                    .states = {{.name = "a", .length = 1, .loop = true}, {.name = "b", .loop = true}},
                                    .transitions = {{.from = "a", .to = "b", .conditions = {{.parameter = "go"}}, .exitTime = 0.5f}}});
  // These frames pass 0.5 while "go" is still false, so the first loop's chance is gone.
  Run(0.75f);
  looping.SetBool("go", true);
  // From 0.75 to 1.25 no exit point is passed; the next one lies at 1.5, which the single frame
  // after this reaches.
  Run(0.5f);
  EXPECT_EQ(looping.GetCurrentStateInfo().name, "a");
  Run(0.25f);
  EXPECT_EQ(looping.GetCurrentStateInfo().name, "b");
}

TEST_F(TransitionTest, AnyStateTransitionLeavesEveryState) {
  const AnimatorController controller{
      .parameters = {{.name = "hide"}, {.name = "hidden", .type = ParameterType::BOOL}},
      .states = {{.name = "a"}, {.name = "b", .loop = true}, {.name = "hide"}, {.name = "gone"}},
      .transitions = {{.to = "hide", .conditions = {{.parameter = "hide"}}},
                      {.to = "gone", .conditions = {{.parameter = "hidden"}}, .canTransitionToSelf = false},
                      {.from = "a", .to = "b", .exitTime = 1.0f}}};
  // "hide" is in the list too: its transition may re-enter the state already playing, which shows
  // as the time going from 0.5 back to 0.
  for (const char* start : {"a", "b", "hide"}) {
    SCOPED_TRACE(start);
    Animator& animator = MakeAnimator(controller);
    animator.Play(start, 0.5f);
    animator.SetTrigger("hide");
    Run(0.25f);
    EXPECT_EQ(animator.GetCurrentStateInfo().name, "hide");
    EXPECT_EQ(animator.GetCurrentStateInfo().normalizedTime, 0);
    animator.Owner().Destroy();
  }

  // A condition that keeps holding does not restart a state that may not enter itself.
  Animator& animator = MakeAnimator(controller);
  // A bool is not consumed, so the condition holds in all three frames. The first enters "gone"
  // and the other two play it to 0.5; a restart in each frame would leave it at 0.
  animator.SetBool("hidden", true);
  Run(0.75f);
  EXPECT_EQ(animator.GetCurrentStateInfo().name, "gone");
  EXPECT_EQ(animator.GetCurrentStateInfo().normalizedTime, 0.5f);
}

TEST_F(TransitionTest, BlendKeepsTheSourceCurrentUntilItEnds) {
  AnimatorController controller = Soldier();
  controller.transitions[1].duration = 0.5f;  // into "attack"
  Animator& animator = MakeAnimator(std::move(controller));
  animator.SetTrigger("attack");
  Run(0.25f);
  EXPECT_TRUE(animator.IsInTransition());
  EXPECT_EQ(animator.GetCurrentStateInfo().name, "stay");
  EXPECT_EQ(animator.GetNextStateInfo().name, "attack");

  // Nothing interrupts a blend, not even a trigger the source state uses: it waits.
  animator.Play("pre");
  // Play has ended the first blend, so this trigger can start a second one, now from "pre".
  animator.SetTrigger("attack");
  Run(0.25f);
  animator.SetTrigger("stay");
  // Brings the blend to 0.25 of its 0.5 seconds. If a blend could be interrupted, the transition
  // from "pre" to "stay" would fire here.
  Run(0.25f);
  EXPECT_TRUE(animator.IsInTransition());
  EXPECT_EQ(animator.GetCurrentStateInfo().name, "pre");
  EXPECT_EQ(animator.GetNextStateInfo().normalizedTime, 0.25f);

  // The blend reaches 0.5 and ends. "attack" keeps the 0.5 seconds it played while blending in,
  // and the "stay" trigger remains set, as no transition available from "attack" reads it.
  Run(0.25f);
  EXPECT_FALSE(animator.IsInTransition());
  EXPECT_EQ(animator.GetCurrentStateInfo().name, "attack");
  EXPECT_EQ(animator.GetCurrentStateInfo().normalizedTime, 0.5f);
  EXPECT_EQ(animator.GetNextStateInfo().name, "");
  animator.Play("pre");
  Run(0.25f);
  EXPECT_EQ(animator.GetCurrentStateInfo().name, "stay");  // the waiting trigger fired
}

}  // namespace
}  // namespace engine::anim
