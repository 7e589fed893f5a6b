// The animator component: time and speeds, enabling, the menu cycle, and names it does not know.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/tests/anim_fixture.h"

namespace engine::anim {
namespace {

using testing::AnimFixture;
using AnimatorTest = AnimFixture;

// Normalised time is seconds × animator speed × state speed × parameter, over the length. The
// parameter case gives 0.5 × 2 × 2.5 / 1 = 2.5; the looping one gives 1.25 / 0.5 = 2.5, two whole
// loops and a half.
TEST_F(AnimatorTest, NormalisedTimeFollowsClipLengthAndSpeeds) {
  struct Case {
    const char* label;
    StateDef state;
    float animatorSpeed;
    float seconds;
    float normalized;
  };
  const std::vector<Case> cases = {
      {"non-looping keeps growing past its end", {.length = 2}, 1, 3, 1.5f},
      {"looping counts its loops", {.length = 0.5f, .loop = true}, 1, 1.25f, 2.5f},
      {"state speed", {.length = 1, .speed = 2}, 1, 0.25f, 0.5f},
      {"speed parameter multiplies", {.length = 1, .speed = 2, .speedParameter = "attackMultiplier"}, 1, 0.5f, 2.5f},
      {"animator speed", {.length = 1}, 0.5f, 1, 0.5f},
      {"no clip lasts a second", {.length = 0}, 1, 0.75f, 0.75f},
      {"backwards stops at the start", {.length = 1, .speed = -1}, 1, 0.5f, 0},
  };
  for (Case c : cases) {
    SCOPED_TRACE(c.label);
    c.state.name = "s";
    Animator& animator = MakeAnimator({.parameters = {{.name = "attackMultiplier", .type = ParameterType::FLOAT, .defaultFloat = 1}},
                                       .states = {c.state}});
    // Set in each case, but it changes the rate only where the state names it as its
    // speedParameter; elsewhere it shows that an unrelated parameter has no effect.
    animator.SetFloat("attackMultiplier", 2.5f);
    animator.SetSpeed(c.animatorSpeed);
    Run(c.seconds);
    EXPECT_EQ(animator.GetCurrentStateInfo().normalizedTime, c.normalized);
    animator.Owner().Destroy();
  }
}

TEST_F(AnimatorTest, PlayJumpsIntoAState) {
  Animator& animator = MakeAnimator({.states = {{.name = "idle", .loop = true}, {.name = "attack", .length = 2}}});
  EXPECT_EQ(animator.GetCurrentStateInfo().name, "idle");
  animator.Play("attack", 0.5f);
  EXPECT_TRUE(animator.GetCurrentStateInfo().IsName("attack"));
  EXPECT_EQ(animator.GetCurrentStateInfo().normalizedTime, 0.5f);
  Run(0.5f);
  EXPECT_EQ(animator.GetCurrentStateInfo().normalizedTime, 0.75f);
}

TEST_F(AnimatorTest, DisabledAnimatorStandsStill) {
  const AnimatorController controller{.parameters = {{.name = "attackNumber", .type = ParameterType::INT}},
                                      .states = {{.name = "stay", .loop = true}, {.name = "attack", .length = 1}},
                                      .defaultState = "stay"};
  // Covers the four combinations of keeping or dropping the state and of switching off the
  // component or its object; both ways of switching off must behave alike.
  for (bool keep : {false, true}) {
    for (bool byObject : {false, true}) {
      SCOPED_TRACE(std::string(keep ? "keeping its state" : "starting over") + (byObject ? ", object deactivated" : ", disabled"));
      Animator& animator = MakeAnimator(controller);
      animator.SetKeepStateOnDisable(keep);
      animator.SetInteger("attackNumber", 3);
      animator.Play("attack");
      Run(0.25f);
      auto enable = [&](bool on) { byObject ? animator.Owner().SetActive(on) : animator.SetEnabled(on); };
      enable(false);
      Run(1.0f);
      // The state can still be read while the animator is off, and shows the 0.25 it had before,
      // despite the four frames since.
      EXPECT_EQ(animator.GetCurrentStateInfo().normalizedTime, 0.25f);
      enable(true);
      // Without keeping, enabling finds the animator in the default state at time 0. The integer
      // is still 3 either way, because starting over touches the playing state and not the
      // parameter values.
      EXPECT_EQ(animator.GetCurrentStateInfo().name, keep ? "attack" : "stay");
      EXPECT_EQ(animator.GetCurrentStateInfo().normalizedTime, keep ? 0.25f : 0);
      EXPECT_EQ(animator.GetInteger("attackNumber"), 3);
      animator.Owner().Destroy();
    }
  }
}

TEST_F(AnimatorTest, UnscaledModeRunsWhileGameTimeStops) {
  Animator& scaled = MakeAnimator({.states = {{.name = "s", .length = 1}}});
  Animator& unscaled = MakeAnimator({.states = {{.name = "s", .length = 1}}});
  unscaled.SetUpdateMode(AnimatorUpdateMode::UNSCALED_TIME);
  engine.GetTime().SetTimeScale(0);
  Run(0.5f);
  EXPECT_EQ(scaled.GetCurrentStateInfo().normalizedTime, 0);
  EXPECT_EQ(unscaled.GetCurrentStateInfo().normalizedTime, 0.5f);
}

// How a menu drives its animator: enable, reset both triggers, set one, wait for its state to end;
// the animator is disabled between a show and the next hide, the object while hidden.
TEST_F(AnimatorTest, MenuShowHideCycle) {
  // Both parameters are triggers, the default type, and "hidden" is the starting state because it
  // is listed first. Both transitions leave from any state, so showing and hiding work from
  // wherever the cycle stands.
  Animator& animator = MakeAnimator({.parameters = {{.name = "show"}, {.name = "hide"}},
                                     .states = {{.name = "hidden", .loop = true}, {.name = "show", .length = 0.5f}, {.name = "hide", .length = 0.5f}},
                                     .transitions = {{.to = "show", .conditions = {{.parameter = "show"}}},
                                                     {.to = "hide", .conditions = {{.parameter = "hide"}}}}});
  auto start = [&animator](const char* trigger) {
    animator.SetEnabled(true);
    // Clearing both keeps a leftover trigger from getting in the way: the "show" transition is
    // checked before the "hide" one, so a stale "show" would win over a new "hide".
    animator.ResetTrigger("show");
    animator.ResetTrigger("hide");
    animator.SetTrigger(trigger);
  };
  // Frames until the state is at its end; -1 when it never gets there.
  auto framesUntilEnd = [this, &animator](const char* state) {
    for (int frame = 1; frame <= 20; ++frame) {
      Run(0.25f);
      AnimatorStateInfo info = animator.GetCurrentStateInfo();
      // The name is checked along with the time, since the state played before may itself stand at
      // 1 or more.
      if (info.IsName(state) && info.normalizedTime >= 1) return frame;
    }
    return -1;
  };

  for (int cycle = 0; cycle < 2; ++cycle) {
    SCOPED_TRACE(cycle);
    animator.Owner().SetActive(true);
    start("show");
    // Frame 1 fires the trigger and enters at 0, frame 2 reaches 0.25 / 0.5 = 0.5 and frame 3
    // reaches 1.
    EXPECT_EQ(framesUntilEnd("show"), 3);  // enters, then 0.5 s of clip
    animator.SetEnabled(false);
    Run(1.0f);
    start("hide");
    EXPECT_EQ(framesUntilEnd("hide"), 3);
    animator.Owner().SetActive(false);  // a hidden menu's object is off; its animator stays enabled
    Run(1.0f);
  }

  // Showing again while the hide plays restarts "show" at once.
  animator.Owner().SetActive(true);
  start("show");
  // Two frames: the first enters "show" and the second plays half of it, so the hide that follows
  // cuts it off midway.
  Run(0.5f);
  start("hide");
  Run(0.25f);
  start("show");
  Run(0.25f);
  EXPECT_EQ(animator.GetCurrentStateInfo().name, "show");
  EXPECT_EQ(animator.GetCurrentStateInfo().normalizedTime, 0);
}

TEST_F(AnimatorTest, UnknownNamesWarnAndChangeNothing) {
  Animator& animator = MakeAnimator({.parameters = {{.name = "attack"}, {.name = "level", .type = ParameterType::INT, .defaultInt = 4}},
                                     .states = {{.name = "stay", .loop = true}, {.name = "attack"}},
                                     .transitions = {{.to = "attack", .conditions = {{.parameter = "attack"}}}}});
  Animator& empty = scene.CreateObject("Empty").AddComponent<Animator>();
  // The second animator was given no controller, so no name is known to it; it must warn just as
  // often.
  for (Animator* target : {&animator, &empty}) {
    SCOPED_TRACE(target->Owner().Name());
    warnings.clear();
    target->SetTrigger("nope");
    target->ResetTrigger("level");  // not a trigger
    target->SetBool("attack", true);  // a trigger, not a bool
    target->SetInteger("nope", 1);
    target->SetFloat("level", 1);
    target->Play("nope");
    EXPECT_FALSE(target->GetBool("nope"));
    EXPECT_EQ(target->GetInteger("nope"), 0);
    EXPECT_EQ(target->GetFloat("level"), 0);
    // Six changing calls and three reads, with one warning from each.
    EXPECT_EQ(warnings.size(), 9u);
    EXPECT_TRUE(std::all_of(warnings.begin(), warnings.end(), [](const std::string& line) { return line.find("Animator.") == 0; }));
  }
  Run(0.5f);
  // SetBool on the trigger "attack" must not have set it, or the any-state transition would have
  // left "stay". "level" keeps its default of 4 in spite of SetFloat.
  EXPECT_EQ(animator.GetCurrentStateInfo().name, "stay");
  EXPECT_EQ(animator.GetInteger("level"), 4);
  EXPECT_EQ(empty.GetCurrentStateInfo().name, "");
  EXPECT_FALSE(empty.IsInTransition());
}

TEST_F(AnimatorTest, BadControllerIsReportedAndTheRestPlays) {
  Animator& animator = MakeAnimator(
      {.parameters = {{.name = "go"}, {.name = "level", .type = ParameterType::INT}},
       .states = {{.name = "a", .loop = true, .speedParameter = "missing"}, {.name = "b"}, {.name = "b"}},
       .defaultState = "missing",
       .transitions = {{.from = "a", .to = "nowhere"},
                       {.from = "nowhere", .to = "a"},
                       {.from = "a", .to = "b", .conditions = {{.parameter = "level", .mode = ConditionMode::IF}}},
                       {.from = "a", .to = "b", .conditions = {{.parameter = "go"}, {.parameter = "gone"}}},
                       {.from = "a", .to = "b", .conditions = {{.parameter = "go"}}}}});
  // One entry per problem: "missing" stands twice for the default state and the speed parameter,
  // "nowhere" twice for a bad target and a bad source. The search below only asks whether some
  // line contains the name, so the size check is what notices a lost repeat.
  const std::vector<std::string> expected = {"\"b\"", "\"missing\"", "\"missing\"", "\"nowhere\"", "\"nowhere\"", "\"level\"", "\"gone\""};
  ASSERT_EQ(warnings.size(), expected.size());
  for (const std::string& name : expected)
    EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(), [&name](const std::string& line) { return line.find(name) != std::string::npos; }))
        << name;
  EXPECT_EQ(animator.GetCurrentStateInfo().name, "a");
  // Only the last transition is left to react: the one before it also needs "gone" and was dropped
  // whole, not reduced to its "go" condition.
  animator.SetTrigger("go");
  Run(0.25f);
  EXPECT_EQ(animator.GetCurrentStateInfo().name, "b");
}

}  // namespace
}  // namespace engine::anim
