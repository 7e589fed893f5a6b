// The application records: the shipped file loads as the release game and its debug build, a
// missing sub-record reads as absent, and a mistyped or unusable field is refused with one message
// naming the file and the field.

#include <gtest/gtest.h>

#include "engine/core/assets.h"
#include "framework/models/app_data.h"

namespace org::vandrel::framework::models {
namespace {

using nlohmann::json;

// Parses an in-memory value under the name "apps.json", which becomes the prefix of the expected
// messages. The error is copied out because the reader ends with this function; an empty string
// means the records were accepted.
AppsData Read(const json& value, std::string* error = nullptr) {
  engine::JsonReader reader("apps.json", value);
  AppsData data = AppsData::FromJson(reader);
  if (error) *error = reader.Error();
  return data;
}

TEST(AppDataTest, ShippedRecordsServeTheReleaseGameAndItsDebugBuild) {
  engine::Assets assets(engine::Assets::DefaultRoot());
  engine::Result<AppsData> apps = assets.Load<AppsData>(AppsData::ASSET_PATH);
  ASSERT_TRUE(apps.Ok()) << apps.Error();
  // An assertion that ends the test, because both records are indexed right after it.
  ASSERT_EQ(apps->Apps().size(), 2u);

  const AppData& release = apps->Apps()[0];
  const AppData& debug = apps->Apps()[1];
  EXPECT_EQ(release.AppBundle, "org.vandrel.corvath");
  EXPECT_FALSE(release.IsDebug);
  EXPECT_EQ(debug.AppBundle, "org.vandrel.corvath.debug");
  EXPECT_TRUE(debug.IsDebug);

  // The optionals must hold a value before the arrows below dereference them.
  ASSERT_TRUE(release.Ads.Insterstitial && release.Ads.Reward && release.Ads.Banner);
  EXPECT_EQ(release.Ads.Insterstitial->StartDelay, 60);
  EXPECT_EQ(release.Ads.Insterstitial->DelayBetweenAds, 90);
  EXPECT_TRUE(release.Ads.Insterstitial->RewardIsRestartDelay);
  // Only the order is fixed: any debug delay below the release's 60 seconds passes.
  EXPECT_LT(debug.Ads.Insterstitial->StartDelay, release.Ads.Insterstitial->StartDelay);
  std::vector<std::string> names;
  for (const AdIdData& placement : release.Ads.Reward->Ads) names.push_back(placement.Name);
  // Compares order as well as content, so moving a placement in the shipped file fails here too.
  EXPECT_EQ(names, (std::vector<std::string>{"coins_level", "coins_main", "coins_win", "life", "param"}));
  for (const AppData& app : apps->Apps())
    for (const AdIdData& placement : app.Ads.Reward->Ads) EXPECT_FALSE(placement.Id().empty()) << placement.Name;
  EXPECT_EQ(release.LocalPushes.LocalPushes.size(), 2u);
  EXPECT_TRUE(release.Android && release.IOS);
}

// The record has the three required fields and a "Reward" whose list holds one empty object.
// Reward is therefore present with IsAvailable false, and its one placement keeps the name
// "Unknown name".
TEST(AppDataTest, MissingSubRecordsReadAsAbsentAndPlacementsKeepTheirDefaults) {
  std::string error;
  const AppsData apps = Read(
      {{"_appsData",
        {{{"Name", "Bare"}, {"AppBundle", "a.b"}, {"IsDebug", false}, {"Ads", {{"Reward", {{"Ads", {json::object()}}}}}}}}}},
      &error);
  // Checked before the record is used, since FromJson returns data even after an error.
  ASSERT_EQ(error, "");
  const AppData& app = apps.Apps().at(0);
  EXPECT_FALSE(app.Ads.Banner.has_value());
  EXPECT_FALSE(app.Ads.Insterstitial.has_value());
  ASSERT_TRUE(app.Ads.Reward.has_value());
  EXPECT_FALSE(app.Ads.Reward->IsAvailable);
  EXPECT_EQ(app.Ads.Reward->Ads.at(0).Name, "Unknown name");
  EXPECT_EQ(app.LocalPushes.CountSecondsInHour, 3600);
  EXPECT_FALSE(app.Android.has_value());

  // A copy, because the parsed records are const. Its banner is absent, so the call has to make
  // the record as well as the placement.
  AppData edited = app;
  edited.AddedNewBanner();
  ASSERT_TRUE(edited.Ads.Banner.has_value());
  EXPECT_EQ(edited.Ads.Banner->Ads.size(), 1u);
}

// Takes the base by value, so the caller's object stays valid for the next case. The update
// replaces whole top-level keys: patching "IsDebug" with "yes" leaves "Name" and "AppBundle" as
// they were.
json With(json base, const json& patch) {
  base.update(patch);
  return base;
}

TEST(AppDataTest, BadFieldsAreRefusedNamingTheField) {
  const json valid = {{"Name", "Game"}, {"AppBundle", "a.b"}, {"IsDebug", false}};
  struct Case {
    const char* what;
    json app;
    std::string error;
  };
  // Each case breaks one field, so the message can be compared in full, path included.
  const std::vector<Case> cases = {
      {"no bundle", {{"Name", "Game"}, {"IsDebug", false}}, "apps.json: field '_appsData[0].AppBundle': missing"},
      {"debug flag as text", With(valid, {{"IsDebug", "yes"}}),
       "apps.json: field '_appsData[0].IsDebug': expected true or false"},
      {"negative start delay", With(valid, {{"Ads", {{"Insterstitial", {{"StartDelay", -5}}}}}}),
       "apps.json: field '_appsData[0].Ads.Insterstitial.StartDelay': must not be negative"},
      {"placements not a list", With(valid, {{"Ads", {{"Banner", {{"Ads", 3}}}}}}),
       "apps.json: field '_appsData[0].Ads.Banner.Ads': expected an array"},
      {"minutes as text",
       With(valid, {{"LocalPushes", {{"LocalPushes", {{{"Minutes", "soon"}}}}}}}),
       "apps.json: field '_appsData[0].LocalPushes.LocalPushes[0].Minutes': expected a number"},
  };
  for (const Case& c : cases) {
    std::string error;
    // The case becomes the only element of the array, which is why the expected paths start with
    // "_appsData[0]".
    Read({{"_appsData", {c.app}}}, &error);
    EXPECT_EQ(error, c.error) << c.what;
  }
  std::string error;
  // The list itself is required: a root without the key is an error and not an empty list.
  Read({{"apps", json::array()}}, &error);
  EXPECT_EQ(error, "apps.json: field '_appsData': missing");
}

}  // namespace
}  // namespace org::vandrel::framework::models
