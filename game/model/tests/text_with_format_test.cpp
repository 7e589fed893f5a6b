// Large-number text: digits and suffix across magnitudes, the rounding edges, the end of the
// suffix table, and the label it writes to.

#include <limits>

#include "engine/core/tests/engine_fixture.h"
#include "engine/ui/text.h"
#include "game/model/text_with_format.h"

namespace {

struct ShortCase {
  double value;
  int maxCountNumbers;
  std::string text;
};

TEST(TextWithFormatTest, DoubleToStr) {
  const ShortCase cases[] = {
      {0, 3, "0 "}, {999, 3, "999 "}, {12.5, 3, "13 "},
      // The whole-number text decides the suffix, the value itself whether decimals show.
      {999.5, 3, "1 K"}, {999.4999999999999, 3, "1 K"}, {1000, 3, "1.00 K"}, {1234.5, 3, "1.23 K"},
      {12345, 3, "12.3 K"}, {123456, 3, "123 K"}, {1e6, 3, "1.00 M"}, {1e9, 3, "1.00 B"}, {1e12, 3, "1.00 T"},
      {12345, 1, "12 K"}, {1234, 0, "1 K"}, {1234, 5, "1.234 K"},
      // 16 to 18 digits: "aa"; 19 to 21: "bb"; 106 to 108: "EE"; 169 to 171: "ZZ".
      {999999999999999.5, 3, "1.00 aa"}, {1e15, 3, "1.00 aa"}, {123456789012345678.0, 3, "123 aa"},
      {1e18, 3, "1.00 bb"}, {1e20, 3, "100 bb"}, {1e105, 3, "1.00 EE"}, {1e107, 3, "100 EE"},
      {1e168, 3, "1.00 ZZ"}, {1e170, 3, "100 ZZ"},
      // Past the table: a power of ten.
      {1e171, 3, "1.00e171 "}, {std::numeric_limits<double>::max(), 3, "1.79e308 "}, {1e200, 1, "1e200 "},
      {-1e170, 3, "-1.00e170 "},
      // The sign counts as a character and negative values never show decimals.
      {-12, 3, "-12 "}, {-999, 3, "- K"}, {-1234, 3, "-1 K"}, {-12345, 3, "-12 K"}, {-0.4, 3, "0 "},
      // Not finite: never "Infinity"; the largest double of that sign, or 0.
      {std::numeric_limits<double>::infinity(), 3, "1.79e308 "}, {-std::numeric_limits<double>::infinity(), 3, "-1.79e308 "},
      {std::nan(""), 3, "0 "},
  };
  for (const ShortCase& c : cases) EXPECT_EQ(TextWithFormat::DoubleToStr(c.value, c.maxCountNumbers), c.text) << c.value;

  const auto& postfix = TextWithFormat::Postfix();
  EXPECT_EQ(postfix[4], "T");
  EXPECT_EQ(postfix[5], "aa");
  EXPECT_EQ(postfix[30], "zz");
  EXPECT_EQ(postfix[31], "AA");
  EXPECT_EQ(postfix[56], "ZZ");
}

class TextWithFormatLabelTest : public engine::testing::EngineFixture {};

TEST_F(TextWithFormatLabelTest, WritesPrefixAndTextToTheLabelWhenThereIsOne) {
  engine::GameObject& object = scene.CreateObject("Coins");
  auto& coins = object.AddComponent<TextWithFormat>(TextWithFormat::Settings{.prefix = "x"});
  coins.SetValue(1500);  // no label yet: nothing to write to
  auto& label = object.AddComponent<engine::ui::Text>();
  coins.SetValue(1500);
  EXPECT_EQ(label.GetText(), "x1.50 K");
}

}  // namespace
