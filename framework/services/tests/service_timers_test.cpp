// Timers: update periods, completion order and removal during the frame's walk, shared identifiers,
// time scale, the single service, and what pause and focus log.

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/tests/engine_fixture.h"
#include "framework/core/log.h"
#include "framework/core/tests/logged_lines.h"
#include "framework/core/tests/logging_console.h"
#include "framework/core/updater.h"
#include "framework/services/service_timers.h"

namespace org::vandrel::framework::services {
namespace {

using Journal = std::vector<std::string>;

class ServiceTimersTest : public engine::testing::EngineFixture {
 protected:
  ServiceTimersTest() {
    framework::testing::StartLoggingConsole(scene.CreateObject("Console"));
  }

  // Frames of `seconds` each; returns what was recorded in them.
  Journal Run(float seconds, int frames = 1) {
    journal.clear();
    for (int i = 0; i < frames; ++i) {
      ++frameNumber;
      Frame(seconds);
    }
    return journal;
  }
  engine::Action Note(std::string text) {
    return [this, text] { journal.push_back(text); };
  }
  // Records the number of the frame it is called in; 0 before the first frame.
  engine::Action NoteFrame() {
    return [this] { journal.push_back(std::to_string(frameNumber)); };
  }

  Updater& updater = scene.CreateObject("Dispatcher").AddComponent<Updater>();
  ServiceTimers& timers = scene.CreateObject("Start").AddComponent<ServiceTimers>();
  Journal journal;
  int frameNumber = 0;
};

TEST_F(ServiceTimersTest, UpdatesRunAtCreationAndThenOncePerPeriodWithTheRemainderCarried) {
  struct Case {
    const char* name;
    float delayUpdate;
    float frame;
    int frames;
    Journal frameNumbers;  // of the update calls
  };
  const Case cases[] = {
      {"period 1 s, frames of 0.75 s", 1, 0.75f, 10, {"0", "2", "3", "4", "6", "7", "8", "10"}},
      {"period 0: every tick", 0, 0.75f, 4, {"0", "1", "2", "3", "4"}},
      // One call for the long frame; the two periods it missed follow one per frame.
      {"a frame of several periods", 1, 3.5f, 1, {"0", "1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    frameNumber = 0;
    journal.clear();
    timers.AddedTimer("t", 1000, false, c.delayUpdate, NoteFrame(), nullptr);
    EXPECT_EQ(journal, Journal{"0"});
    Journal calls = journal;
    Journal later = Run(c.frame, c.frames);
    calls.insert(calls.end(), later.begin(), later.end());
    EXPECT_EQ(calls, c.frameNumbers);
    timers.StopTimer("t");
  }

  // The long frame's debt is made up: -1.5 s still owed after it.
  timers.AddedTimer("t", 1000, false, 1, NoteFrame(), nullptr);
  frameNumber = 0;
  Run(3.5f);
  EXPECT_EQ(Run(0.01f, 3), (Journal{"2", "3"}));
}

TEST_F(ServiceTimersTest, TheEndingTickRunsTheDueUpdateThenCompletionThenOnComplete) {
  std::shared_ptr<TimerData> timer = TimerData::NewInstance("t", 0, 2, 1, Note("update"), Note("complete"));
  timer->OnComplete().Subscribe([this](TimerData& done) {
    journal.push_back("OnComplete " + done.Id() + " " + std::to_string(done.LeftSeconds()));
  });
  EXPECT_EQ(journal, Journal{"update"});
  journal.clear();
  timer->UpdateTime(1);
  EXPECT_EQ(journal, Journal{"update"});
  EXPECT_FLOAT_EQ(timer->LeftSeconds(), 1);
  timer->UpdateTime(1.5f);
  EXPECT_EQ(journal, (Journal{"update", "update", "complete", "OnComplete t -0.500000"}));

  // Cleared: nothing of it is called again; Save and Load change nothing.
  journal.clear();
  timer->Save();
  timer->Load();
  timer->UpdateTime(1);
  EXPECT_EQ(journal, Journal{});
  EXPECT_FLOAT_EQ(timer->LeftSeconds(), -1.5f);
}

TEST_F(ServiceTimersTest, ATimerOfZeroSecondsOrLessCompletesOnItsFirstTick) {
  for (float seconds : {0.0f, -1.0f}) {
    SCOPED_TRACE(seconds);
    journal.clear();
    timers.AddedTimer("t", seconds, false, 5, Note("update"), Note("complete"));
    EXPECT_EQ(journal, Journal{"update"});
    EXPECT_EQ(Run(0.01f), Journal{"complete"});
    EXPECT_EQ(Run(10, 2), Journal{});
  }
}

TEST_F(ServiceTimersTest, ACompletionMovesTheNextTimerIntoItsPlaceUntilTheNextFrame) {
  timers.AddedTimer("a", 1, false, 100, nullptr, Note("a done"));
  timers.AddedTimer("b", 2, false, 100, nullptr, Note("b done"));
  timers.AddedTimer("c", 2, false, 100, nullptr, Note("c done"));
  EXPECT_EQ(Run(1), Journal{"a done"});
  EXPECT_EQ(Run(1), Journal{"c done"});  // b lost the frame in which a ended
  EXPECT_EQ(Run(1), Journal{"b done"});
  EXPECT_EQ(Run(1), Journal{});
}

TEST_F(ServiceTimersTest, TimersSharingAnIdentifierEndTogether) {
  struct Case {
    const char* name;
    bool stop;  // stopped by the caller, or one of them completes
    Journal expected;
  };
  const Case cases[] = {
      {"stopped", true, {"y done"}},
      {"the first completes", false, {"x1 done", "y done"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    timers.AddedTimer("x", 1, false, 100, nullptr, Note("x1 done"));
    timers.AddedTimer("y", 3, false, 100, nullptr, Note("y done"));
    timers.AddedTimer("x", 2, false, 100, nullptr, Note("x2 done"));
    if (c.stop) timers.StopTimer("x");
    EXPECT_EQ(Run(1, 4), c.expected);
  }
}

TEST_F(ServiceTimersTest, CallbacksMayStartAndStopTimersDuringTheWalk) {
  // A completion that stops a later timer and starts a new one with its own identifier.
  timers.AddedTimer("a", 1, false, 100, nullptr, [this] {
    journal.push_back("a done");
    timers.StopTimer("b");
    timers.AddedTimer("a", 1, false, 100, nullptr, Note("new a done"));
  });
  timers.AddedTimer("b", 1, false, 100, nullptr, Note("b done"));
  timers.AddedTimer("c", 1, false, 100, nullptr, Note("c done"));
  // The new "a" is stopped at once along with the one that completed.
  EXPECT_EQ(Run(1), (Journal{"a done"}));
  EXPECT_EQ(Run(1), (Journal{"c done"}));
  EXPECT_EQ(Run(1, 2), Journal{});
  EXPECT_TRUE(errors.empty());
}

TEST_F(ServiceTimersTest, StoppingAnUnknownIdentifierChangesNothing) {
  timers.AddedTimer("t", 1, false, 100, nullptr, Note("done"));
  timers.StopTimer("T");
  timers.StopTimer("");
  EXPECT_EQ(Run(1), Journal{"done"});
  EXPECT_TRUE(errors.empty());
}

TEST_F(ServiceTimersTest, TimersStandStillWhileTheTimeScaleIsZeroOrTheServiceIsDisabled) {
  timers.AddedTimer("t", 2, false, 1.5f, Note("update"), Note("done"));
  journal.clear();
  engine.GetTime().SetTimeScale(0);
  EXPECT_EQ(Run(1, 5), Journal{});
  engine.GetTime().SetTimeScale(1);
  timers.SetEnabled(false);
  EXPECT_EQ(Run(1, 5), Journal{});
  timers.SetEnabled(true);
  EXPECT_EQ(Run(1), Journal{});
  EXPECT_EQ(Run(1), (Journal{"update", "done"}));
}

TEST_F(ServiceTimersTest, ACompletionFromATimerItDoesNotRunIsLogged) {
  timers.AddedTimer("t", 5, false, 100, nullptr, Note("kept"));
  std::shared_ptr<TimerData> stray = TimerData::NewInstance("t", 0, 1, 100, nullptr, nullptr);
  stray->OnComplete().Subscribe(engine::Callback<void(TimerData&)>::Bind(&timers, &ServiceTimers::OnCompleteTimer));
  stray->UpdateTime(1);
  EXPECT_EQ(errors, (std::vector<std::string>{"ServiceTimers.OnCompleteTimer: Complete unknown timer"}));
  EXPECT_EQ(Run(5), Journal{"kept"});  // its namesake in the list is untouched
}

TEST_F(ServiceTimersTest, TheFirstServiceStaysTheOnlyOne) {
  EXPECT_EQ(ServiceTimers::Instance(), &timers);
  EXPECT_EQ(&timers.Owner().GetScene(), &engine.Scenes().PersistentScene());

  timers.AddedTimer("t", 1, false, 100, nullptr, Note("done"));
  engine::Handle<engine::GameObject> copy(&scene.CreateObject("Copy"));
  copy->AddComponent<ServiceTimers>();
  EXPECT_EQ(ServiceTimers::Instance(), &timers);
  EXPECT_EQ(Run(1), Journal{"done"});
  EXPECT_FALSE(copy);

  // Gone, it is no longer ticked, and Instance reads null.
  timers.AddedTimer("t", 1, false, 0, Note("update"), nullptr);
  timers.Owner().Destroy();
  Run(1);
  EXPECT_EQ(ServiceTimers::Instance(), nullptr);
  EXPECT_EQ(Run(1, 2), Journal{});
}

TEST_F(ServiceTimersTest, PauseAndFocusAreLogged) {
  timers.AddedTimer("t", 1, false, 100, nullptr, Note("done"));
  engine.SetApplicationPaused(true);
  engine.SetApplicationPaused(false);
  engine.SetApplicationFocused(false);
  engine.SetApplicationFocused(true);
  EXPECT_EQ(testing::LoggedLines(Log::LogType::SUCCESS),
            (std::vector<std::string>{"ServiceTimers.OnApplicationPause pauseStatus = True",
                                      "ServiceTimers.OnApplicationPause pauseStatus = False",
                                      "ServiceTimers.OnApplicationFocus hasFocus = False",
                                      "ServiceTimers.OnApplicationFocus hasFocus = True"}));
  EXPECT_EQ(Run(1), Journal{"done"});  // nothing else happened to the timer
}

// Stamps come from the engine's calendar, so a stepped run stamps the same seconds on every replay.
TEST_F(ServiceTimersTest, TimestampsCountWholeSecondsOfTheEnginesCalendar) {
  const auto start = static_cast<std::int64_t>(engine::Time::SIMULATED_CALENDAR_START);
  EXPECT_EQ(ServiceTimers::Timestamp(), start);
  Run(0.75f, 3);
  EXPECT_EQ(ServiceTimers::Timestamp(), start + 2) << "2.25 simulated seconds, truncated";

  engine.GetTime().SetCalendarStart(1e12);
  EXPECT_EQ(ServiceTimers::Timestamp(), INT32_MAX) << "a date past 2038 is clamped, not wrapped";
  engine.GetTime().SetCalendarStart(std::nan(""));
  EXPECT_EQ(ServiceTimers::Timestamp(), start);
}

}  // namespace
}  // namespace org::vandrel::framework::services
