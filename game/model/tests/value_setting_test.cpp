// Value curves: both formulas with their bounds and their ceiling, and the kinds that have no
// formula.

#include <climits>
#include <cmath>

#include "game/model/tests/log_capture.h"
#include "game/model/value_setting.h"

namespace {

// `expected` is compared for exact equality, so the cases use numbers that come out without
// rounding error; `what` names the case when it fails.
struct CurveCase {
  const char* what;
  ValueSetting curve;
  int level;
  double expected;
};

// Linear is Start * (1 + Koef * (level - 1)): 10 with 0.5 at level 3 gives 20. Geometric is Start
// * Koef^(level - 1): 10 with 2 at level 4 gives 80. The lower bound applies before the upper one,
// so Min 5 with Max 3 yields 3. Two cases guard against NaN from 0 times infinity: a Start of 0
// with an overflowing power, and an overflowing slope at level 1.
TEST(ValueSettingTest, FormulasAndBounds) {
  const CurveCase cases[] = {
      {"a fresh curve has no bounds", {.Start = -5}, 1, -5},
      {"linear, level 1", {.Start = 10, .Koef = 0.5}, 1, 10},
      {"linear, level 3", {.Start = 10, .Koef = 0.5}, 3, 20},
      {"linear extrapolates below level 1", {.Start = 10, .Koef = 0.5}, -1, 0},
      {"geometric, level 1", {.Start = 10, .Koef = 2, .IncreaseType = IncreaseType::POW}, 1, 10},
      {"geometric, level 4", {.Start = 10, .Koef = 2, .IncreaseType = IncreaseType::POW}, 4, 80},
      {"geometric divides below level 1", {.Start = 10, .Koef = 2, .IncreaseType = IncreaseType::POW}, 0, 5},
      {"geometric, far levels stay exact", {.Start = 1, .Koef = 2, .IncreaseType = IncreaseType::POW}, 801, std::ldexp(1.0, 800)},
      {"lower bound", {.Start = 10, .Koef = 2, .Min = 50, .IncreaseType = IncreaseType::POW}, 2, 50},
      {"upper bound", {.Start = 10, .Koef = 2, .Max = 100, .IncreaseType = IncreaseType::POW}, 5, 100},
      {"inside both bounds", {.Start = 10, .Koef = 2, .Min = 5, .Max = 100, .IncreaseType = IncreaseType::POW}, 3, 40},
      {"upper bound wins over a larger lower bound", {.Start = 1, .Min = 5, .Max = 3}, 1, 3},
      {"-2 is a real lower bound", {.Start = -5, .Min = -2}, 1, -2},
      {"-1 as upper bound is none", {.Start = 5, .Min = -2, .Max = -1}, 1, 5},
      // Every value stays finite, within the ceiling, whatever the level.
      {"geometric growth stops at the ceiling", {.Start = 1, .Koef = 10, .IncreaseType = IncreaseType::POW}, 300,
       ValueSetting::MAX_VALUE},
      {"and past a double", {.Start = 300, .Koef = 1.18, .IncreaseType = IncreaseType::POW}, INT_MAX, ValueSetting::MAX_VALUE},
      {"negative growth stops at minus the ceiling", {.Start = -1, .Koef = 10, .IncreaseType = IncreaseType::POW}, 300,
       -ValueSetting::MAX_VALUE},
      {"linear growth stops at the ceiling", {.Start = 1e200, .Koef = 1e100}, 3, ValueSetting::MAX_VALUE},
      {"an upper bound beyond the ceiling", {.Start = 1e300, .Max = 1e305}, 1, ValueSetting::MAX_VALUE},
      {"a lower bound beyond the ceiling", {.Start = 1, .Min = 1e300}, 1, ValueSetting::MAX_VALUE},
      {"zero times an overflowing power", {.Start = 0, .Koef = 10, .IncreaseType = IncreaseType::POW}, INT_MAX, 0},
      {"level 1 of an overflowing slope", {.Start = 1e200, .Koef = 1e200}, 1, 1e200},
      {"a shrinking power reaches 0", {.Start = 5, .Koef = 0.5, .IncreaseType = IncreaseType::POW}, INT_MAX, 0},
  };
  for (const CurveCase& c : cases) EXPECT_EQ(c.curve.GetValue(c.level), c.expected) << c.what;
}

// The fixture collects logged errors in `errors`, which the plain formula test above does not
// need.
class UnsupportedKindTest : public game_model_testing::LogCaptureFixture {};

// Two identical calls expect two identical lines, so a message is not held back after its first
// time. The bounds still apply to Start: 7 is raised to the Min of 10, and in the second curve cut
// to the Max of 4.
TEST_F(UnsupportedKindTest, LogsEveryEvaluationAndYieldsTheClampedStart) {
  const ValueSetting declared{.Start = 7, .Koef = 3, .Min = 10, .IncreaseType = IncreaseType::LOG};
  EXPECT_EQ(declared.GetValue(5), 10);
  EXPECT_EQ(declared.GetValue(5), 10);
  // The cast makes a kind without a name, so the message shows its number, 7, where LOG is shown
  // by name.
  const ValueSetting undeclared{.Start = 7, .Max = 4, .IncreaseType = static_cast<IncreaseType>(7)};
  EXPECT_EQ(undeclared.GetValue(2), 4);
  const std::vector<std::string> expected = {"Unknown IncreaseType = LOG: ", "Unknown IncreaseType = LOG: ",
                                             "Unknown IncreaseType = 7: "};
  EXPECT_EQ(errors, expected);
}

}  // namespace
