// The language text file: lines break at CR, LF and CR LF alike, the first separator splits,
// nothing is trimmed, lines without a separator are comments, and bad pairs are reported with the
// line an editor shows while the first text of a key stays. Also the two text transforms of a
// view: upper case across the font's scripts, and the "{0}" parameter.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "framework/localization/text_case.h"
#include "framework/localization/text_file.h"
#include "framework/localization/text_format.h"

namespace org::vandrel::framework::models {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

TEST(TextFileTest, EveryLineEndSplitsTheSameAndOnlyTheFirstSeparatorCounts) {
  const Pairs expected{{"title", "Stage {0}"}, {"tail", "a___b"}, {"key ", " text"}, {"last", "no line end"}};
  for (const char* end : {"\n", "\r\n", "\r"}) {
    const std::string text = std::string("title___Stage {0}") + end + "tail___a___b" + end + "a comment" + end + end +
                             "key ___ text" + end + "last___no line end";
    const TextFile file = ParseTextFile(text);
    EXPECT_EQ(file.pairs, expected) << "line end " << (end[0] == '\r' ? end[1] ? "CR LF" : "CR" : "LF");
    EXPECT_TRUE(file.problems.empty());
  }
}

TEST(TextFileTest, EmptyAndRepeatedKeysAreReportedByEditorLineAndTheFirstTextStays) {
  const TextFile file = ParseTextFile("\xEF\xBB\xBF" "coins___Coins\r\n___orphan\r\nempty___\r\ncoins___Again\ncoins ___Spaced");
  EXPECT_EQ(file.pairs, (Pairs{{"coins", "Coins"}, {"coins ", "Spaced"}}));
  ASSERT_EQ(file.problems.size(), 3u);
  EXPECT_EQ(Describe(file.problems[0]), "line 2: empty key");
  EXPECT_EQ(Describe(file.problems[1]), "line 3: empty text for key 'empty'");
  EXPECT_EQ(Describe(file.problems[2]), "line 4: key 'coins' is there before");
  EXPECT_EQ(file.problems[2].kind, TextFileProblem::Kind::DUPLICATE_KEY);
  EXPECT_EQ(file.problems[0].text, "orphan");
}

TEST(TextTransformTest, UpperCaseCoversTheFontsScriptsAndKeepsWhatItCannotMap) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"stage {0} lvl.3", "STAGE {0} LVL.3"},
      {"уровень ёж џ", "УРОВЕНЬ ЁЖ Џ"},
      {"größe ñandú ÿ ı ő", "GRÖßE ÑANDÚ Ÿ I Ő"},
      {"αβγ ς ά", "ΑΒΓ Σ Ά"},
      {"€ 5 \xFF\xC3", "€ 5 \xFF\xC3"},  // three-byte signs and broken bytes stay
  };
  for (const auto& [text, upper] : cases) EXPECT_EQ(ToUpperUtf8(text), upper) << text;
}

TEST(TextTransformTest, TheParameterFillsPlaceholderZeroAndDoubledBracesAreLiteral) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"Stage {0} complete", "Stage 7 complete"},
      {"{0}{0}", "77"},
      {"{{0}} is {0:F0}, {0,4}", "{0} is 7, 7"},
      {"{1} {0 { }", "{1} {0 { }"},  // not placeholders this text has: left as written
      {"{", "{"},
  };
  for (const auto& [text, formatted] : cases) EXPECT_EQ(FormatWithParam(text, "7"), formatted) << text;
}

}  // namespace
}  // namespace org::vandrel::framework::models
