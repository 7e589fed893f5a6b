// The dispatcher: when registrations and removals take effect, delayed calls, the single instance.

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/tests/engine_fixture.h"
#include "framework/core/updater.h"

namespace org::vandrel::framework {
namespace {

using Journal = std::vector<std::string>;

// Records its name on every call and then runs `then`, if set.
struct Ticker : ITick, ITickFixed, ITickLater {
  // Keeps a pointer to the journal, which has to outlive the ticker. Construction registers
  // nothing; a test adds the ticker to each pass it wants.
  Ticker(std::string name, Journal& journal) : name(std::move(name)), journal(&journal) {}
  // No prefix for the ordinary pass, so an entry also tells which pass made it.
  void Tick() override { Record(""); }
  void TickFixed() override { Record("fixed:"); }
  void TickLater() override { Record("late:"); }
  void Record(const std::string& pass) {
    journal->push_back(pass + name);
    // Runs after the name is recorded, so a hook that throws still leaves its entry.
    if (then) then();
  }

  std::string name;
  Journal* journal;
  std::function<void()> then;
};

// A plain target for callbacks with identity.
struct Target {
  Journal* journal;
  void Fire() { journal->push_back("fire"); }
  void Other() { journal->push_back("other"); }
};

// Drives the dispatcher through whole engine frames. Within one, the journal shows fixed ticks
// first, then ordinary ticks, then delayed calls that came due, then late ticks.
class UpdaterTest : public engine::testing::EngineFixture {
 protected:
  Updater& updater = scene.CreateObject("Dispatcher").AddComponent<Updater>();
  Journal journal;

  // One frame; returns what was recorded in it.
  Journal Run(float seconds = 1.0f / 60) {
    // Drops whatever was recorded between frames, such as a call fired at once by AddDelayedCall.
    journal.clear();
    Frame(seconds);
    return journal;
  }
  engine::Action Note(std::string text) {
    // The text is copied into the action, which may fire several frames later.
    return [this, text] { journal.push_back(text); };
  }
  // Add and Remove are overloaded for three interfaces and Ticker implements them all, so a bare
  // Ticker pointer would be ambiguous.
  ITick* AsTick(Ticker& ticker) { return &ticker; }
};

TEST_F(UpdaterTest, ChangesDuringThePassTakeEffectNextFrame) {
  Ticker a("a", journal), b("b", journal), c("c", journal), d("d", journal);
  for (Ticker* ticker : {&a, &b, &c}) updater.Add(AsTick(*ticker));
  EXPECT_EQ(Run(), (Journal{"a", "b", "c"}));

  a.then = [&] {
    updater.Remove(AsTick(c));  // later in the list: still ticked in this pass
    updater.Add(AsTick(d));     // first ticked next frame
    // Last in the hook, because it destroys the running lambda along with its captured references.
    a.then = nullptr;
  };
  b.then = [&] {
    updater.Remove(AsTick(a));  // already ticked in this pass
    b.then = nullptr;
  };
  EXPECT_EQ(Run(), (Journal{"a", "b", "c"}));
  // The held-back changes are now applied: a and c are out, d is in.
  EXPECT_EQ(Run(), (Journal{"b", "d"}));
}

TEST_F(UpdaterTest, AddAndRemoveInOneFrame) {
  struct Case {
    const char* name;
    bool registeredBefore;
    std::vector<char> calls;  // '+' Add, '-' Remove, in order, within one frame
    int ticksPerFrame;
  };
  // In each row the last call decides: ending in '+' leaves the tick registered once, ending in
  // '-' leaves it out.
  const Case cases[] = {
      {"add then remove: additions apply first", false, {'+', '-'}, 0},
      {"remove then add, not registered", false, {'-', '+'}, 1},
      {"remove then add, registered: stays registered once", true, {'-', '+'}, 1},
      {"add of a registered tick changes nothing", true, {'+'}, 1},
      {"remove, add, remove of a registered tick", true, {'-', '+', '-'}, 0},
      {"two adds in one frame", false, {'+', '+'}, 1},
      {"remove of a registered tick", true, {'-'}, 0},
      {"remove of a tick never registered", false, {'-'}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Journal own;
    Ticker x("x", own), other("other", own);
    updater.Add(AsTick(other));
    if (c.registeredBefore) updater.Add(AsTick(x));
    // Applies the registrations, so the calls below meet a list that is already settled.
    Frame();
    for (char call : c.calls) call == '+' ? updater.Add(AsTick(x)) : updater.Remove(AsTick(x));
    own.clear();
    Frame();
    Frame();
    // Counted over two frames: a tick registered twice would show 4 instead of 2.
    EXPECT_EQ(std::count(own.begin(), own.end(), "x"), 2 * c.ticksPerFrame);
    EXPECT_EQ(std::count(own.begin(), own.end(), "other"), 2);  // untouched by the others' changes
    // Both tickers die with this loop pass, so they are removed and a frame is run first;
    // otherwise the dispatcher would hold pointers to dead objects. The repeated removal has to be
    // harmless.
    updater.Remove(AsTick(x));
    updater.Remove(AsTick(x));
    updater.Remove(AsTick(other));
    Frame();
  }
}

TEST_F(UpdaterTest, NullTicksAreIgnored) {
  updater.Add(static_cast<ITick*>(nullptr));
  updater.Add(static_cast<ITickFixed*>(nullptr));
  updater.Add(static_cast<ITickLater*>(nullptr));
  updater.Remove(static_cast<ITick*>(nullptr));
  // At 0.02 s a fixed step runs too, which the default frame is too short for, so a null kept in
  // any of the lists would be reached.
  Run(0.02f);
  EXPECT_TRUE(exceptions.empty());
}

TEST_F(UpdaterTest, FixedAndLateTicksRegisterAtOnceAndOnlyOnce) {
  Ticker a("a", journal), b("b", journal);
  updater.Add(static_cast<ITickLater*>(&a));
  updater.Add(static_cast<ITickLater*>(&a));
  updater.Add(static_cast<ITickFixed*>(&b));
  updater.Add(static_cast<ITickFixed*>(&b));
  // 0.04 s: two fixed steps.
  EXPECT_EQ(Run(0.04f), (Journal{"fixed:b", "fixed:b", "late:a"}));

  // A fixed tick removed by a late one leaves before the next fixed step; re-adding cancels it.
  a.then = [&] {
    updater.Remove(static_cast<ITickFixed*>(&b));
    a.then = nullptr;
  };
  // The removal comes in the late pass, after this frame's fixed step, so b is still recorded
  // here.
  EXPECT_EQ(Run(0.02f), (Journal{"fixed:b", "late:a"}));
  EXPECT_EQ(Run(0.02f), (Journal{"late:a"}));
  updater.Remove(static_cast<ITickLater*>(&a));
  updater.Add(static_cast<ITickLater*>(&a));
  EXPECT_EQ(Run(0.02f), (Journal{"late:a"}));
}

TEST_F(UpdaterTest, ATickThatThrowsEndsThatPassOnly) {
  Ticker a("a", journal), b("b", journal);
  updater.Add(AsTick(a));
  updater.Add(AsTick(b));
  bool fail = true;
  a.then = [&] {
    if (fail) throw std::runtime_error("tick failed");
  };
  // The exception leaves the pass before b is reached, yet both stay registered and run in the
  // next frame.
  EXPECT_EQ(Run(), (Journal{"a"}));
  EXPECT_EQ(exceptions, (std::vector<std::string>{"tick failed"}));
  fail = false;
  EXPECT_EQ(Run(), (Journal{"a", "b"}));
}

TEST_F(UpdaterTest, NoDelayCallsBeforeReturning) {
  // NaN compares false with everything, so a test for delay > 0 sends it the same way as zero and
  // negatives, while a test for delay <= 0 would not.
  for (float delay : {0.0f, -1.0f, std::nanf("")}) {
    SCOPED_TRACE(delay);
    journal.clear();
    updater.AddDelayedCall(delay, Note("now"), false);
    EXPECT_EQ(journal, (Journal{"now"}));
    EXPECT_EQ(Run(), Journal{});  // nothing left pending
  }
  // A null callback is dropped, not called.
  updater.AddDelayedCall(0, nullptr, false);
  EXPECT_EQ(Run(), Journal{});
}

TEST_F(UpdaterTest, DelayedCallFiresInTheFirstFrameItComesDue) {
  struct Case {
    float delay;
    float frame;
    int firingFrame;
  };
  // A call fires once the summed frame time reaches its delay. With 0.25 s frames, 0.5 is met
  // exactly in the second, while 0.6 waits for 0.75 in the third.
  const Case cases[] = {
      {0.25f, 0.25f, 1}, {0.5f, 0.25f, 2}, {0.6f, 0.25f, 3}, {1.0f / 60, 1.0f / 60, 1}, {0.001f, 0.25f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.delay);
    updater.AddDelayedCall(c.delay, Note("fired"), false);
    int fired = 0;
    // Runs past the latest expected frame, so a call that fired twice would trip the check on
    // fired.
    for (int frame = 1; frame <= 4; ++frame) {
      if (Run(c.frame) == Journal{"fired"}) {
        EXPECT_EQ(fired, 0);
        fired = frame;
      }
    }
    EXPECT_EQ(fired, c.firingFrame);
  }
}

TEST_F(UpdaterTest, CallsDueInTheSameFrameFireInTheOrderAdded) {
  updater.AddDelayedCall(0.2f, Note("first"), false);
  updater.AddDelayedCall(0.1f, nullptr, false);  // counted down and dropped silently
  updater.AddDelayedCall(0.1f, Note("second"), true);
  updater.AddDelayedCall(0.5f, Note("later"), false);
  // Both delays end within this frame, and order follows adding, not due time: "first" has the
  // longer delay. Scaled and unscaled calls share that order.
  EXPECT_EQ(Run(0.25f), (Journal{"first", "second"}));
  EXPECT_EQ(Run(0.25f), (Journal{"later"}));
  EXPECT_EQ(Run(0.25f), Journal{});
}

TEST_F(UpdaterTest, ScaledCallsHoldWhileTheGameIsPaused) {
  updater.AddDelayedCall(0.5f, Note("scaled"), false);
  updater.AddDelayedCall(0.5f, Note("unscaled"), true);
  engine.GetTime().SetTimeScale(0);
  EXPECT_EQ(Run(0.25f), Journal{});
  EXPECT_EQ(Run(0.25f), (Journal{"unscaled"}));
  // Ten frames are 2.5 s of real time, five times the delay, and none of it counts for the scaled
  // call.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Run(0.25f), Journal{});
  engine.GetTime().SetTimeScale(2);
  // At scale 2 a 0.25 s frame counts as 0.5 s, the whole delay, so one frame is enough.
  EXPECT_EQ(Run(0.25f), (Journal{"scaled"}));
}

TEST_F(UpdaterTest, RemovingACallPendingTwiceCancelsTheEarlierOnly) {
  Target target{&journal};
  // Actions bound to the same object and method compare equal, which lets a pending call be found
  // again for removal.
  const engine::Action fire = engine::Action::Bind(&target, &Target::Fire);
  updater.RemoveDelayedCall(fire);  // nothing pending yet
  updater.AddDelayedCall(0.25f, fire, false);
  updater.AddDelayedCall(0.5f, fire, false);
  updater.AddDelayedCall(0.25f, engine::Action::Bind(&target, &Target::Other), false);
  updater.RemoveDelayedCall(engine::Action::Bind(&target, &Target::Fire));  // an equal callback
  // The entry added first is gone, so "fire" waits for the one with 0.5 s.
  EXPECT_EQ(Run(0.25f), (Journal{"other"}));
  EXPECT_EQ(Run(0.25f), (Journal{"fire"}));
  updater.RemoveDelayedCall(fire);  // no longer pending: changes nothing
  EXPECT_EQ(Run(0.25f), Journal{});
}

TEST_F(UpdaterTest, AFiringCallCannotStopOneAlreadyDue) {
  Target target{&journal};
  const engine::Action other = engine::Action::Bind(&target, &Target::Other);
  updater.AddDelayedCall(0.25f, [&] {
    journal.push_back("canceller");
    updater.RemoveDelayedCall(other);  // due in this frame too: still fires
    updater.RemoveDelayedCall(other);  // the second, not due yet: cancelled
  }, false);
  updater.AddDelayedCall(0.25f, other, false);
  updater.AddDelayedCall(0.5f, other, false);
  // The call due in this frame fires despite the removals, and the one at 0.5 s is gone, so the
  // next frame stays empty.
  EXPECT_EQ(Run(0.25f), (Journal{"canceller", "other"}));
  EXPECT_EQ(Run(0.25f), Journal{});
}

TEST_F(UpdaterTest, WhereACallIsAddedDecidesItsFirstCountdown) {
  // Each adds a call of exactly one frame's delay from a different place.
  Ticker ticker("tick", journal), later("x", journal);
  ticker.then = [&] {
    updater.AddDelayedCall(0.25f, Note("from tick"), false);
    ticker.then = nullptr;
  };
  later.then = [&] {
    updater.AddDelayedCall(0.25f, Note("from late"), false);
    later.then = nullptr;
  };
  // The inner call is added while the outer one fires, after this frame's countdown has passed.
  updater.AddDelayedCall(0.25f, [&] { updater.AddDelayedCall(0.25f, Note("from call"), false); }, false);
  updater.Add(AsTick(ticker));
  updater.Add(static_cast<ITickLater*>(&later));
  // The countdown follows the tick pass; a firing call and the late pass come after it.
  EXPECT_EQ(Run(0.25f), (Journal{"tick", "from tick", "late:x"}));
  // Both new calls missed the first countdown, so their 0.25 s runs off here. The firing call
  // added its own before the late pass did, hence the order.
  EXPECT_EQ(Run(0.25f), (Journal{"tick", "from call", "from late", "late:x"}));
}

TEST_F(UpdaterTest, ACallThatThrowsLeavesTheRestForTheNextFrame) {
  updater.AddDelayedCall(0.25f, [] { throw std::runtime_error("call failed"); }, false);
  updater.AddDelayedCall(0.25f, Note("after"), false);
  // "after" was due as well, but the exception ended the pass before it. It stays pending, while
  // the call that threw is not tried again.
  EXPECT_EQ(Run(0.25f), Journal{});
  EXPECT_EQ(exceptions, (std::vector<std::string>{"call failed"}));
  EXPECT_EQ(Run(0.25f), (Journal{"after"}));
  EXPECT_EQ(Run(0.25f), Journal{});
  EXPECT_EQ(exceptions.size(), 1u);
}

TEST_F(UpdaterTest, TheFirstDispatcherStaysTheOnlyOne) {
  EXPECT_EQ(Updater::Instance(), &updater);
  // Created in the test scene, but moved to the persistent one, so a change of scene does not take
  // it away.
  EXPECT_EQ(&updater.Owner().GetScene(), &engine.Scenes().PersistentScene());

  Ticker ticker("tick", journal);
  updater.Add(AsTick(ticker));
  updater.AddDelayedCall(0.5f, Note("call"), false);
  engine::Scene& later = engine.Scenes().CreateScene("Later");
  engine.Scenes().SetActiveScene(later);
  // A handle turns empty when its object is destroyed, which a plain reference could not show.
  engine::Handle<engine::GameObject> copy(&later.CreateObject("Dispatcher"));
  copy->AddComponent<Updater>();
  EXPECT_EQ(Updater::Instance(), &updater);
  // One "tick", not two: the second dispatcher adds no pass of its own, and its whole object is
  // gone after the frame.
  EXPECT_EQ(Run(0.25f), (Journal{"tick"}));
  EXPECT_FALSE(copy);
  // The delay kept counting across the scene change: two frames of 0.25 s make the 0.5 s.
  EXPECT_EQ(Run(0.25f), (Journal{"tick", "call"}));
}

// A plain test without the fixture, whose engine would live until the test ends; here the inner
// scope destroys the engine before the last check.
TEST(UpdaterInstanceTest, ReadsNullOnceItsEngineIsGone) {
  const auto folder = engine::testing::FreshTempFolder();
  {
    engine::Engine engine({.dataFolder = folder});
    Updater& updater = engine.Scenes().CreateScene("Test").CreateObject("Dispatcher").AddComponent<Updater>();
    EXPECT_EQ(Updater::Instance(), &updater);
  }
  EXPECT_EQ(Updater::Instance(), nullptr);
  std::error_code ignored;
  // Runs after the engine is gone, since it used this folder. The overload with an error code does
  // not throw on a filesystem error, so a failed cleanup does not fail the test.
  std::filesystem::remove_all(folder, ignored);
}

}  // namespace
}  // namespace org::vandrel::framework
