// The JSON-lines event file: the lines, rolling over past the size limit, and unwritable folders.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/tests/engine_fixture.h"
#include "platform/analytics/json_lines_event_analytics.h"

namespace platform::analytics {
namespace {

using namespace std::chrono_literals;

class JsonLinesEventAnalyticsTest : public engine::testing::EngineFixture {
 protected:
  // A clock that starts at 2024-05-01T12:34:56.789Z and moves one second per reading.
  JsonLinesEventAnalytics::Settings Settings(std::uintmax_t maxBytes = JsonLinesEventAnalytics::DEFAULT_MAX_BYTES) {
    return {.folder = dataFolder, .maxBytes = maxBytes, .clock = [this] { return START + 1s * readings++; }};
  }
  std::vector<nlohmann::json> Lines(const char* name) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(dataFolder / name);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }

  static constexpr std::chrono::system_clock::time_point START{1714566896789ms};
  int readings = 0;
};

TEST_F(JsonLinesEventAnalyticsTest, EachEventIsOneLineInOrder) {
  {
    JsonLinesEventAnalytics sdk(Settings());
    sdk.LogEvent("ad_reward", {{"from", std::string("x2_coins")}});
    sdk.LogEvent("start_level", {{"level", std::int64_t{1}}, {"big", std::int64_t{1} << 40}});
    sdk.LogEvent("app_open");
    sdk.LogEvent("ad_interstitial", {{"from", std::string("bad \xff text")}});  // not UTF-8
  }  // destruction writes what is pending

  const std::vector<nlohmann::json> lines = Lines(JsonLinesEventAnalytics::FILE_NAME);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], nlohmann::json::parse(
                          R"({"time": "2024-05-01T12:34:56.789Z", "name": "ad_reward", "params": {"from": "x2_coins"}})"));
  EXPECT_EQ(lines[1]["time"], "2024-05-01T12:34:57.789Z");
  EXPECT_EQ(lines[1]["params"]["level"], 1);
  EXPECT_TRUE(lines[1]["params"]["level"].is_number_integer());
  EXPECT_EQ(lines[1]["params"]["big"], std::int64_t{1} << 40);
  EXPECT_EQ(lines[2]["name"], "app_open");
  EXPECT_TRUE(lines[2]["params"].empty());
  EXPECT_EQ(lines[3]["name"], "ad_interstitial");
  EXPECT_TRUE(errors.empty());

  // A later run appends to the same file.
  JsonLinesEventAnalytics again(Settings());
  again.LogEvent("app_open");
  again.Flush();
  EXPECT_EQ(Lines(JsonLinesEventAnalytics::FILE_NAME).size(), 5u);
}

TEST_F(JsonLinesEventAnalyticsTest, PastTheLimitTheFileRollsOverKeepingTheNewestLines) {
  const std::string line = JsonLinesEventAnalytics::EncodeLine(START, "event_00", {}) + "\n";
  const std::uintmax_t limit = line.size() * 3;  // three lines per file
  JsonLinesEventAnalytics sdk(Settings(limit));
  for (int i = 0; i < 10; ++i) {
    sdk.LogEvent("event_0" + std::to_string(i));
    if (i % 4 == 0) sdk.Flush();  // rollovers both inside a batch and between batches
  }
  sdk.Flush();

  std::vector<nlohmann::json> kept = Lines(JsonLinesEventAnalytics::ROLLED_FILE_NAME);
  const std::vector<nlohmann::json> current = Lines(JsonLinesEventAnalytics::FILE_NAME);
  kept.insert(kept.end(), current.begin(), current.end());
  ASSERT_EQ(kept.size(), 4u);  // lines 6–8 in the rolled file, line 9 in the new one
  for (int i = 0; i < 4; ++i) EXPECT_EQ(kept[i]["name"], "event_0" + std::to_string(6 + i));
  EXPECT_LE(std::filesystem::file_size(dataFolder / JsonLinesEventAnalytics::FILE_NAME), limit);
  EXPECT_LE(std::filesystem::file_size(dataFolder / JsonLinesEventAnalytics::ROLLED_FILE_NAME), limit);
}

TEST_F(JsonLinesEventAnalyticsTest, AFolderThatCannotBeWrittenIsReportedOnce) {
  // A plain file where the folder should be: no user can write under it.
  const std::filesystem::path blocked = dataFolder / "blocked";
  { std::ofstream(blocked) << "x"; }
  {
    JsonLinesEventAnalytics sdk({.folder = blocked});
    for (int i = 0; i < 5; ++i) {
      sdk.LogEvent("ad_reward", {{"from", std::string("x")}});
      sdk.Flush();
    }
  }
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("analytics.jsonl"), std::string::npos);
  EXPECT_TRUE(exceptions.empty());
}

}  // namespace
}  // namespace platform::analytics
