// The program's flags: values out of range, NaN and infinity among them, are refused with a message
// and a non-zero exit; good ones are taken.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/options.h"

namespace corvath {
namespace {

std::optional<int> Parse(std::vector<std::string> args, Options& options) {
  args.insert(args.begin(), "corvath");
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  return ParseOptions(static_cast<int>(argv.size()), argv.data(), options);
}

TEST(OptionsTest, NumbersThatAreNoNumbersOrOutOfRangeAreRefused) {
  for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
           {"--seconds", "nan"}, {"--seconds", "inf"}, {"--seconds", "-1"}, {"--frame-time", "nan"},
           {"--frame-time", "1"}, {"--away", "-1"}, {"--away", "nan"}, {"--stages", "x"}, {"--ads", "sometimes"}, {"--window", "10x10"},
           // A seed is plain digits from 1 up: "-5" must not wrap round, nor a huge one stop at the top.
           {"--seed", "0"}, {"--seed", "-5"}, {"--seed", "18446744073709551616"}, {"--seed", "4x"},
           // Names are exact, as stored.
           {"--lang", "russian"},
           // One run either exports or imports.
           {"--export", "a", "--import", "b"},
           // The balance report needs its folder.
           {"--balance", "--stages", "5"}}) {
    Options options;
    const std::optional<int> exit = Parse(bad, options);
    ASSERT_TRUE(exit.has_value()) << bad[0] << " " << bad[1];
    EXPECT_NE(*exit, 0) << bad[0] << " " << bad[1];
  }
}

TEST(OptionsTest, TheBalanceReportPlays500StagesAtThirtyFramesASecondUnlessTold) {
  Options options;
  EXPECT_FALSE(Parse({"--balance", "--report", "out"}, options));
  EXPECT_TRUE(options.balance);
  EXPECT_EQ(options.reportFolder, "out");
  EXPECT_EQ(options.stages, 500);
  EXPECT_FLOAT_EQ(options.frameTime, 1.0f / 30);
  Options told;
  EXPECT_FALSE(Parse({"--balance", "--report", "out", "--stages", "20", "--frame-time", "0.05"}, told));
  EXPECT_EQ(told.stages, 20);
  EXPECT_FLOAT_EQ(told.frameTime, 0.05f);
}

TEST(OptionsTest, AnUnknownLanguageIsRefusedWithTheNamesToChooseFrom) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "standard error goes straight to the JavaScript console here and cannot be captured";
#endif
  Options options;
  ::testing::internal::CaptureStderr();
  const std::optional<int> exit = Parse({"--lang", "Klingon"}, options);
  const std::string message = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(exit.value_or(0), 0);
  EXPECT_NE(message.find("'Klingon' is not a language; expected one of Afrikaans, Arabic,"), std::string::npos) << message;
  EXPECT_NE(message.find("Russian"), std::string::npos) << message;
}

TEST(OptionsTest, GoodValuesAreTaken) {
  Options options;
  EXPECT_FALSE(Parse({"--headless", "--seconds", "12.5", "--ads", "watch", "--window", "720x1280", "--debug", "--seed",
                      "18446744073709551615", "--lang", "Russian", "--away", "3600"},
                     options));
  EXPECT_EQ(options.language, org::vandrel::framework::models::LanguageId::Russian);
  EXPECT_TRUE(options.headless);
  EXPECT_DOUBLE_EQ(options.seconds, 12.5);
  EXPECT_EQ(options.ads, AdsChoice::WATCH);
  EXPECT_EQ(options.windowWidth, 720);
  EXPECT_EQ(options.windowHeight, 1280);
  EXPECT_TRUE(options.debug);
  EXPECT_EQ(options.seed, 18446744073709551615u);
  EXPECT_EQ(options.away, 3600);
}

}  // namespace
}  // namespace corvath
