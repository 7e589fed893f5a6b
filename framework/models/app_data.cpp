/*
 * Builds the application records from JSON by a walk down the tree: FromJson calls ReadApp for
 * each array entry, and ReadApp calls one reader per sub-record. The readers return records by
 * value and leave errors in the JsonReader, so a caller must look at the reader's state before
 * using the result. Optional sub-records are filled only when their key is present, which keeps
 * "absent" distinct from "present with defaults".
 */
#include "framework/models/app_data.h"

namespace org::vandrel::framework::models {

namespace {

// Missing optional fields keep their defaults; present ones must have the right type.
template <class T>
void Read(const engine::JsonReader& json, const char* field, T& value) {
  // The value already in the field is passed as the fallback, so the defaults live only in the
  // struct definitions of the header.
  value = json.GetOr<T>(field, value);
}

// A missing "Ads" key gives an empty list, while an empty object inside the list still adds one
// placement with default fields.
std::vector<AdIdData> ReadPlacements(const engine::JsonReader& json) {
  std::vector<AdIdData> placements;
  if (!json.Has("Ads")) return placements;
  for (const engine::JsonReader& entry : json.Array("Ads")) {
    AdIdData& placement = placements.emplace_back();
    Read(entry, "Name", placement.Name);
    Read(entry, "IdAndroid", placement.IdAndroid);
    Read(entry, "IdIOS", placement.IdIOS);
  }
  return placements;
}

AdData ReadAdData(const engine::JsonReader& json) {
  AdData data;
  Read(json, "IsAvailable", data.IsAvailable);
  data.Ads = ReadPlacements(json);
  return data;
}

// BannerAdData does not derive from AdData, so IsAvailable is read here and not through
// ReadAdData.
BannerAdData ReadBanner(const engine::JsonReader& json) {
  BannerAdData data;
  Read(json, "IsAvailable", data.IsAvailable);
  Read(json, "IsBannerTop", data.IsBannerTop);
  data.Ads = ReadPlacements(json);
  return data;
}

InterstitialAdData ReadInterstitial(const engine::JsonReader& json) {
  InterstitialAdData data;
  // Assigns only the AdData part of the record; the interstitial's own fields follow.
  static_cast<AdData&>(data) = ReadAdData(json);
  Read(json, "StartDelay", data.StartDelay);
  Read(json, "DelayBetweenAds", data.DelayBetweenAds);
  Read(json, "RewardIsRestartDelay", data.RewardIsRestartDelay);
  // Zero passes and -5 is refused. Fail records the error but the function still returns the data.
  if (data.StartDelay < 0) json.Fail("StartDelay", "must not be negative");
  if (data.DelayBetweenAds < 0) json.Fail("DelayBetweenAds", "must not be negative");
  return data;
}

AdsData ReadAds(const engine::JsonReader& json) {
  AdsData data;
  if (json.Has("Banner")) data.Banner = ReadBanner(json.Object("Banner"));
  // The key must keep this spelling, since a differently spelled one would read as an absent
  // record.
  if (json.Has("Insterstitial")) data.Insterstitial = ReadInterstitial(json.Object("Insterstitial"));
  if (json.Has("Reward")) data.Reward = ReadAdData(json.Object("Reward"));
  Read(json, "AdsAppId", data.AdsAppId);
  return data;
}

AnalyticsData ReadAnalytics(const engine::JsonReader& json) {
  AnalyticsData data;
  Read(json, "IsSocialAnalytics", data.IsSocialAnalytics);
  Read(json, "SocialAppId", data.SocialAppId);
  Read(json, "IsEventAnalytics", data.IsEventAnalytics);
  return data;
}

LocalPushesData ReadLocalPushes(const engine::JsonReader& json) {
  LocalPushesData data;
  Read(json, "IsTest", data.IsTest);
  Read(json, "CountSecondsInHour", data.CountSecondsInHour);
  if (!json.Has("LocalPushes")) return data;
  for (const engine::JsonReader& entry : json.Array("LocalPushes")) {
    LocalPushData& push = data.LocalPushes.emplace_back();
    Read(entry, "Name", push.Name);
    Read(entry, "Minutes", push.Minutes);
    Read(entry, "Title", push.Title);
    Read(entry, "Description", push.Description);
  }
  return data;
}

AppPlatformData ReadPlatform(const engine::JsonReader& json) {
  AppPlatformData data;
  Read(json, "IconBg", data.IconBg);
  Read(json, "IconMain", data.IconMain);
  // Leaderboard is a plain member, so without the key both identifiers stay empty.
  if (json.Has("Leaderboard")) {
    const engine::JsonReader leaderboard = json.Object("Leaderboard");
    Read(leaderboard, "TimeLeaderboard", data.Leaderboard.TimeLeaderboard);
    Read(leaderboard, "StepsLeaderboard", data.Leaderboard.StepsLeaderboard);
  }
  return data;
}

AppData ReadApp(const engine::JsonReader& json) {
  AppData app;
  // These three fields are required: Get reports a missing one, where Read would keep the default.
  app.Name = json.Get<std::string>("Name");
  app.AppBundle = json.Get<std::string>("AppBundle");
  app.IsDebug = json.Get<bool>("IsDebug");
  Read(json, "Version", app.Version);
  Read(json, "VersionCode", app.VersionCode);
  if (json.Has("Scenes")) app.Scenes = json.ValueArray<std::string>("Scenes");
  if (json.Has("Ads")) app.Ads = ReadAds(json.Object("Ads"));
  if (json.Has("Analytics")) app.Analytics = ReadAnalytics(json.Object("Analytics"));
  // The key occurs twice in the tree: this outer object holds settings and an inner "LocalPushes"
  // array.
  if (json.Has("LocalPushes")) app.LocalPushes = ReadLocalPushes(json.Object("LocalPushes"));
  if (json.Has("Android")) app.Android = ReadPlatform(json.Object("Android"));
  if (json.Has("IOS")) app.IOS = ReadPlatform(json.Object("IOS"));
  Read(json, "IsAvailable", app.IsAvailable);
  return app;
}

}  // namespace

void AppData::AddedNewBanner() {
  // A new record starts with IsAvailable false, so adding a placement does not switch banners on.
  if (!Ads.Banner) Ads.Banner.emplace();
  Ads.Banner->Ads.emplace_back();
}

AppsData AppsData::FromJson(const engine::JsonReader& json) {
  AppsData data;
  for (const engine::JsonReader& entry : json.Array("_appsData")) {
    data._appsData.push_back(ReadApp(entry));
    // Stops at the first bad record, which is already in the list by then.
    if (!json.Ok()) break;
  }
  return data;
}

}  // namespace org::vandrel::framework::models
