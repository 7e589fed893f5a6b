#pragma once
// An ad network of our own behind the ads SDK interface: it fills, fails and times loads and shows
// as its settings say, with its own seeded generator so a run repeats, and delivers every event at
// the start of a later frame. Tests script the next outcomes instead of rolling them.
//
// Full-screen ads pause the game's scaled time while they show (as a phone does) and are put on
// screen by an AdPresenter: the window's overlay, or the automatic one of headless runs that
// closes them after their length of unscaled time.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/json_reader.h"
#include "platform/ads/ad_presenter.h"
#include "platform/ads/ads_sdk.h"

namespace platform::ads {

enum class AdKind { BANNER, INTERSTITIAL, REWARDED };

// How one kind of ad behaves. Shares are in [0, 1]; times are unscaled seconds.
struct AdKindSettings {
  float fillRate = 1;          // share of loads that get an ad; the rest fail with "No fill"
  float loadFailShare = 0;     // share of loads that fail with a network error
  float loadLatency = 1;       // seconds from a load to its outcome
  float showFailShare = 0;     // share of shows that fail (full-screen kinds)
  float closedEarlyShare = 0;  // share of rewarded videos the automatic presenter closes early
  float length = 5;            // seconds a full-screen ad lasts when nobody closes it
};

struct AdNetworkSettings {
  static constexpr const char* ASSET_PATH = "ads/ad_network.json";

  AdKindSettings banner;
  AdKindSettings interstitial;
  AdKindSettings rewarded;
  std::uint64_t seed = 1;

  static AdNetworkSettings FromJson(const engine::JsonReader& json);
};

enum class LoadOutcome { LOADED, NO_FILL, ERROR };
enum class ShowOutcome { COMPLETED, CLOSED_EARLY, FAILED };

class SimulatedAdNetwork final : public AdsSdk {
 public:
  // What failed loads and shows report.
  static constexpr const char* NO_FILL_MESSAGE = "No fill";
  static constexpr const char* NETWORK_ERROR_MESSAGE = "Network error: the ad request timed out";
  static constexpr const char* EMPTY_AD_UNIT_MESSAGE = "Invalid request: the ad unit identifier is empty";
  static constexpr const char* NOT_LOADED_MESSAGE = "The ad is not loaded";
  static constexpr const char* ALREADY_SHOWING_MESSAGE = "Another full-screen ad is already showing";
  static constexpr const char* SHOW_FAILED_MESSAGE = "The ad failed to play";

  // Delivers its events at the start of `engine`'s frames, for as long as both live.
  SimulatedAdNetwork(engine::Engine& engine, AdNetworkSettings settings, std::unique_ptr<AdPresenter> presenter);
  ~SimulatedAdNetwork() override;

  std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size, AdPosition position) override;
  std::shared_ptr<InterstitialAd> CreateInterstitialAd(const std::string& adUnitId) override;
  std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) override;

  // The outcome of the next load or show of `kind`, instead of a roll. Scripted outcomes are used
  // in the order given. A load with an empty ad unit identifier always fails and takes none; so
  // does a show refused before it plays (not loaded, or another full-screen ad on screen).
  void ScriptNextLoad(AdKind kind, LoadOutcome outcome);
  void ScriptNextShow(AdKind kind, ShowOutcome outcome);

  // What has happened so far, for summaries and tests: `loads` counts every LoadAd call,
  // `loadFailures` the failures delivered; shows count when the ad opens, rewards when earned.
  struct Counters {
    int loads = 0, loadFailures = 0;
    int interstitialsShown = 0;
    int videosShown = 0, videosRewarded = 0;
  };
  const Counters& GetCounters() const { return _counters; }
  // From an accepted full-screen show until its closed event has been delivered.
  bool FullScreenShowing() const;

  // The rest is the implementation's.
 private:
  struct State;
  std::unique_ptr<State> _state;
  Counters _counters;
};

}  // namespace platform::ads
