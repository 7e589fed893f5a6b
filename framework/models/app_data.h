#pragma once
// The application configuration records: one AppData per application the build can run as (a
// release game and its debug build, say), listed in AppsData and chosen at start-up by bundle
// identifier. Loaded from "app/apps.json"; a sub-record that is missing there reads as absent.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/json_reader.h"

namespace org::vandrel::framework::models {

// One ad placement.
struct AdIdData {
  std::string Name = "Unknown name";  // the placement name callers ask for
  std::string IdAndroid;              // ad unit identifier on Android
  std::string IdIOS;                  // ad unit identifier on iOS

  // The identifier interstitials and rewarded videos use on every platform.
  const std::string& Id() const { return IdAndroid; }
};

struct AdData {
  bool IsAvailable = false;  // false: this kind of ad is not set up at all
  std::vector<AdIdData> Ads;
};

struct BannerAdData {
  bool IsAvailable = false;
  bool IsBannerTop = false;  // the banner starts at the top of the screen (else the bottom)
  std::vector<AdIdData> Ads;  // only the first entry is used
};

struct InterstitialAdData : AdData {
  std::int32_t StartDelay = 0;       // seconds after start-up before the first interstitial
  std::int32_t DelayBetweenAds = 0;  // least seconds between two interstitials
  bool RewardIsRestartDelay = false; // a started rewarded video restarts the DelayBetweenAds wait
};

struct AdsData {
  std::optional<BannerAdData> Banner;
  std::optional<InterstitialAdData> Insterstitial;  // spelled as the records have it
  std::optional<AdData> Reward;
  std::string AdsAppId;  // nothing reads it
};

struct AnalyticsData {
  bool IsSocialAnalytics = false;  // start the social SDK and report the app's activation
  std::string SocialAppId;         // nothing reads it
  bool IsEventAnalytics = false;   // nothing reads it: events are sent regardless
};

struct LocalPushData {
  std::string Name;  // nothing reads it
  float Minutes = 0;  // delay from the moment of scheduling
  std::string Title;
  std::string Description;  // the notification's body
};

struct LocalPushesData {
  bool IsTest = false;                   // nothing reads it
  std::int32_t CountSecondsInHour = 3600;  // nothing reads it
  std::vector<LocalPushData> LocalPushes;
};

struct LeaderboardData {
  std::string TimeLeaderboard;
  std::string StepsLeaderboard;
};

struct AppPlatformData {
  std::string IconBg;    // image asset paths; nothing reads them at run time
  std::string IconMain;
  LeaderboardData Leaderboard;
};

struct AppData {
  std::string Name;       // nothing reads it
  std::string AppBundle;  // compared exactly with the running application's identifier
  bool IsDebug = false;
  std::string Version;            // nothing reads it
  std::int32_t VersionCode = 0;   // nothing reads it
  std::vector<std::string> Scenes;  // nothing reads it
  AdsData Ads;
  AnalyticsData Analytics;
  LocalPushesData LocalPushes;
  std::optional<AppPlatformData> Android;  // used when running on Android
  std::optional<AppPlatformData> IOS;      // used on every other platform
  bool IsAvailable = false;  // nothing reads it

  // Editing helper: appends a default placement to the banner's list (making the record if absent).
  void AddedNewBanner();
};

class AppsData {
 public:
  static constexpr const char* ASSET_PATH = "app/apps.json";

  // In array order: the first record that matches wins.
  const std::vector<AppData>& Apps() const { return _appsData; }

  static AppsData FromJson(const engine::JsonReader& json);
  static AppsData Of(std::vector<AppData> apps) {
    AppsData data;
    data._appsData = std::move(apps);
    return data;
  }

 private:
  std::vector<AppData> _appsData;
};

}  // namespace org::vandrel::framework::models
