// The network's settings file: defaults for what is left out, and a message naming the file and
// the field for what is wrong.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/tests/engine_fixture.h"
#include "platform/ads/simulated_ad_network.h"

namespace platform::ads {
namespace {

// FromJson returns settings even when a field is wrong and leaves the error in the reader, so Ok()
// is asked after it and the settings are dropped on failure. The name given to the reader is the
// prefix of the messages expected below. The text must be well-formed JSON, since parse throws
// otherwise.
engine::Result<AdNetworkSettings> Read(const std::string& text) {
  const nlohmann::json json = nlohmann::json::parse(text);
  engine::JsonReader reader("ad_network.json", json);
  AdNetworkSettings settings = AdNetworkSettings::FromJson(reader);
  if (!reader.Ok()) return engine::Failure{reader.Error()};
  return settings;
}

// Covers a field left out of a given kind, a kind left out altogether and an empty object. The
// expected values come from freshly made structs, so changing a default does not break the test.
TEST(AdNetworkSettingsTest, LeftOutFieldsTakeTheirDefaults) {
  engine::Result<AdNetworkSettings> settings = Read(R"({"rewarded": {"fillRate": 0.5}, "seed": 7})");
  ASSERT_TRUE(settings) << settings.Error();
  EXPECT_FLOAT_EQ(settings->rewarded.fillRate, 0.5f);
  EXPECT_FLOAT_EQ(settings->rewarded.length, AdKindSettings{}.length);
  EXPECT_FLOAT_EQ(settings->banner.fillRate, AdKindSettings{}.fillRate);
  EXPECT_EQ(settings->seed, 7u);
  EXPECT_EQ(Read("{}")->seed, AdNetworkSettings{}.seed);
}

// Each case holds a single mistake, because the whole message is compared. Shares are tried on
// both sides of [0, 1], lengths and seeds below zero, and the rest have the wrong type, such as
// 1.5 for the whole-number seed.
TEST(AdNetworkSettingsTest, OutOfRangeOrMistypedFieldsAreNamed) {
  struct Case {
    const char* json;
    const char* error;
  };
  const Case cases[] = {
      {R"({"banner": {"fillRate": 1.5}})", "ad_network.json: field 'banner.fillRate': must lie between 0 and 1"},
      {R"({"interstitial": {"loadFailShare": -0.1}})",
       "ad_network.json: field 'interstitial.loadFailShare': must lie between 0 and 1"},
      {R"({"rewarded": {"closedEarlyShare": 2}})",
       "ad_network.json: field 'rewarded.closedEarlyShare': must lie between 0 and 1"},
      {R"({"rewarded": {"length": -5}})", "ad_network.json: field 'rewarded.length': must not be negative"},
      {R"({"banner": {"loadLatency": "soon"}})", "ad_network.json: field 'banner.loadLatency': expected a number"},
      {R"({"rewarded": 3})", "ad_network.json: field 'rewarded': expected an object"},
      {R"({"seed": -1})", "ad_network.json: field 'seed': must not be negative"},
      {R"({"seed": 1.5})", "ad_network.json: field 'seed': expected a whole number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    EXPECT_EQ(Read(c.json).Error(), c.error);
  }
}

class AdNetworkAssetTest : public engine::testing::EngineFixture {};

// Loads the real asset through the engine and checks only what other code depends on loosely:
// videos have a length and some rewarded loads go unfilled. The exact numbers can be tuned without
// touching the test.
TEST_F(AdNetworkAssetTest, TheShippedSettingsLoad) {
  engine::Result<AdNetworkSettings> settings = engine.GetAssets().Load<AdNetworkSettings>(AdNetworkSettings::ASSET_PATH);
  ASSERT_TRUE(settings) << settings.Error();
  EXPECT_GT(settings->rewarded.length, 0);
  EXPECT_LT(settings->rewarded.fillRate, 1) << "the shipped network does fail now and then";
}

}  // namespace
}  // namespace platform::ads
