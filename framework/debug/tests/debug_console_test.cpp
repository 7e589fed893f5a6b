// The debug console: the kept lines it lists (the newest hundred of the levels shown, a level's
// switch hiding and restoring its lines in place), the counters on its handle, opening and
// closing by a drag, the uptime clock, and the tool pages chosen by toggles.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "framework/core/tests/logged_lines.h"
#include "framework/debug/debug_log_type_button.h"
#include "framework/debug/debug_right_button.h"
#include "framework/debug/debug_scroll_view.h"
#include "framework/debug/debug_toggle_group.h"
#include "framework/debug/tests/console_fixture.h"

namespace org::vandrel::framework::debug::testing {
namespace {

using engine::PointerPhase;

std::string Kept(const char* tag, const std::string& title) {
  const char* color = std::string(tag) == "ERROR" ? "#ff0000ff" : "#ffffffff";
  return std::string("<color=") + color + "><b>[" + tag + "]:</b> " + title + " </color>";
}

class DebugConsoleTest : public ConsoleFixture {};

TEST_F(DebugConsoleTest, ListsTheNewestHundredShownLinesAndALevelsSwitchHidesThemInPlace) {
  Open();
  for (int i = 0; i < 150; ++i) {
    if (i == 120) Log::E("broken");
    if (i == 130) Log::T("traced");  // TEMP is not shown until switched on
    Log::D(std::to_string(i));
  }
  std::vector<std::string> expected;
  for (int i = 51; i < 150; ++i) {
    if (i == 120) expected.push_back(Kept("ERROR", "broken"));
    expected.push_back(Kept("DEBUG", std::to_string(i)));
  }
  EXPECT_EQ(ShownLines(), expected) << "the newest 100 shown lines, oldest first";

  // The level's switch: its look follows, its lines go and come back where they were.
  engine::GameObject& errors = Part("Panel/MainView/Logs/Strip/ERROR");
  ASSERT_TRUE(errors.GetComponent<DebugLogTypeButton>()->IsEnabled());
  errors.GetComponent<engine::ui::Button>()->Click();
  EXPECT_FALSE(errors.Find("On")->ActiveSelf());
  EXPECT_TRUE(errors.Find("Off")->ActiveSelf());
  std::vector<std::string> withoutErrors;
  for (int i = 50; i < 150; ++i) withoutErrors.push_back(Kept("DEBUG", std::to_string(i)));
  EXPECT_EQ(ShownLines(), withoutErrors);
  errors.GetComponent<engine::ui::Button>()->Click();
  EXPECT_EQ(ShownLines(), expected);

  // Entries made while closed are listed once the console opens again.
  View().ToPosition(-1e6f);
  Settle();
  Log::D("while closed");
  Open();
  EXPECT_EQ(ShownLines().back(), Kept("DEBUG", "while closed"));

  Part("Panel/MainView/Logs/Strip/Clear").GetComponent<engine::ui::Button>()->Click();
  EXPECT_TRUE(ShownLines().empty());
  EXPECT_TRUE(Log::Logs().empty());
}

TEST_F(DebugConsoleTest, TheHandleCountsLogErrorsAndExceptionsApart) {
  auto& handle = *Part(DEBUG_HANDLE).GetComponent<test::DebugRightButton>();
  engine::GameObject& logBadge = Part("Panel/Handle/LogErrors");
  engine::GameObject& exceptionBadge = Part("Panel/Handle/Exceptions");
  EXPECT_FALSE(logBadge.ActiveSelf());
  EXPECT_FALSE(exceptionBadge.ActiveSelf());

  Log::E("A.B", "first");
  Log::D("A.B", "not an error");
  Log::E("A.B", "second");
  engine.Log().Exception("NullReference", "at A.B");
  engine.Log().Error("an engine error line is not an exception");
  EXPECT_EQ(handle.CountLogErrors(), 2);
  EXPECT_EQ(handle.CountExceptionErrors(), 1);
  EXPECT_TRUE(logBadge.ActiveSelf());
  EXPECT_EQ(logBadge.Find("Label")->GetComponent<engine::ui::Text>()->GetText(), "2");
  EXPECT_TRUE(exceptionBadge.ActiveSelf());
  EXPECT_EQ(exceptionBadge.Find("Label")->GetComponent<engine::ui::Text>()->GetText(), "1");
  EXPECT_EQ(framework::testing::LoggedLines(Log::LogType::ERROR),
            (std::vector<std::string>{"A.B first", "A.B second", "NullReference at A.B"}));
}

TEST_F(DebugConsoleTest, ErrorsBeforeTheHandleStartsAreShownWhenItDoes) {
  // A second console made now: its handle counts before its first frame.
  engine::GameObject* early = engine.GetTemplates().Instantiate(DEBUG_CONSOLE_TEMPLATE);
  auto* handle = early->Find("Panel/Handle")->GetComponent<test::DebugRightButton>();
  handle->IncCountLogErrors();
  Frame();
  EXPECT_TRUE(early->Find("Panel/Handle/LogErrors")->ActiveSelf());
  EXPECT_FALSE(early->Find("Panel/Handle/Exceptions")->ActiveSelf());
}

TEST_F(DebugConsoleTest, ADragOpensOrClosesByItsLastMoveAndAPressInsideStartsNone) {
  Settle();
  engine::GameObject& mainView = Part(DEBUG_MAIN_VIEW);
  ASSERT_FALSE(View().IsOpen());
  ASSERT_FALSE(mainView.ActiveSelf());

  const engine::Vector2 handle = CentreOf(DEBUG_HANDLE);
  EXPECT_LT(handle.x, 60) << "only the handle shows, at the left edge";
  // Right, then a little back left before letting go: closed again.
  Pointer(PointerPhase::DOWN, handle);
  for (float x = handle.x; x < 600; x += 50) Pointer(PointerPhase::MOVE, {x, handle.y});
  EXPECT_TRUE(mainView.ActiveSelf()) << "the content shows while dragged";
  Pointer(PointerPhase::MOVE, {560, handle.y});
  Pointer(PointerPhase::UP, {560, handle.y});
  Settle();
  EXPECT_FALSE(View().IsOpen());
  EXPECT_FALSE(mainView.ActiveSelf());

  Swipe(handle, {700, handle.y});
  Settle();
  EXPECT_TRUE(View().IsOpen());
  EXPECT_EQ(View().Position(), 0);
  EXPECT_TRUE(mainView.ActiveSelf());

  // A press in the log area, far from the right edge, drags no panel.
  Swipe({300, 300}, {100, 300});
  Settle();
  EXPECT_TRUE(View().IsOpen());

  // From the right edge of the open panel, leftwards: closed.
  Swipe({1275, 360}, {900, 360});
  Settle();
  EXPECT_FALSE(View().IsOpen());
  EXPECT_FALSE(mainView.ActiveSelf());
}

TEST_F(DebugConsoleTest, TheClockCountsRealSecondsFromOneSecondAfterTheStart) {
  engine.GetTime().SetTimeScale(0);  // a paused game's clock goes on
  Frame(1);  // the clock starts a second after the console
  for (int i = 0; i < 75; ++i) Frame(1);
  Frame(0.25f);
  EXPECT_EQ(View().TimeSeconds(), 75);
  EXPECT_EQ(Part("Panel/MainView/Logs/Strip/Time/Label").GetComponent<engine::ui::Text>()->GetText(), "01:15");
}

TEST_F(DebugConsoleTest, TogglesChooseOnePageAtATime) {
  Open();
  engine::GameObject& ads = Part("Panel/MainView/Tools/Pages/Ads");
  engine::GameObject& sound = Part("Panel/MainView/Tools/Pages/Sound");
  EXPECT_TRUE(ads.ActiveSelf());
  EXPECT_FALSE(sound.ActiveSelf());
  auto* adsToggle = Part("Panel/MainView/Tools/Strip/Ads").GetComponent<engine::ui::Toggle>();
  auto* soundToggle = Part("Panel/MainView/Tools/Strip/Sound and vibration").GetComponent<engine::ui::Toggle>();
  soundToggle->Click();
  EXPECT_FALSE(adsToggle->IsOn());
  EXPECT_FALSE(ads.ActiveSelf());
  EXPECT_TRUE(sound.ActiveSelf());
  soundToggle->Click();
  EXPECT_FALSE(sound.ActiveSelf()) << "no page when every toggle is off";
  adsToggle->Click();
  EXPECT_TRUE(ads.ActiveSelf());
}

TEST_F(DebugConsoleTest, TogglesAndPagesThatDoNotPairAreReportedAndChangeNothing) {
  engine::GameObject& object = scene.CreateObject("Group");
  auto& toggle = object.CreateChild("T").AddComponent<engine::ui::Toggle>();
  engine::GameObject& first = object.CreateChild("P1");
  engine::GameObject& second = object.CreateChild("P2");
  toggle.SetIsOnWithoutNotify(false);
  auto& group = object.AddComponent<test::DebugToggleGroup>(test::DebugToggleGroup::Def{.toggles = {&toggle}, .panels = {&first, &second}});
  Log::ClearLogs();
  group.OnChangeToggle();
  EXPECT_EQ(framework::testing::LoggedLines(Log::LogType::ERROR),
            std::vector<std::string>{"DebugToggleGroup.OnChangeToggle _toggles.Length != _panels.Length"});
  EXPECT_TRUE(first.ActiveSelf());
  EXPECT_TRUE(second.ActiveSelf());
}

}  // namespace
}  // namespace org::vandrel::framework::debug::testing
