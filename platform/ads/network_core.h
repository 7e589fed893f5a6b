#pragma once
// The simulated network's shared inside: its settings, generator and scripts, the queue of work
// for later frames, the one full-screen slot and the banner strip. The network owns it; its ads
// hold it weakly, so an ad that outlives the network (or the engine) does nothing.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/callback.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "platform/ads/ad_presenter.h"
#include "platform/ads/simulated_ad_network.h"

namespace platform::ads::detail {

struct LoadResult {
  LoadOutcome outcome = LoadOutcome::LOADED;
  std::string message;  // empty when loaded
};

class NetworkCore : public std::enable_shared_from_this<NetworkCore> {
 public:
  NetworkCore(engine::Engine& engine, const AdNetworkSettings& settings, std::unique_ptr<AdPresenter> presenter,
              SimulatedAdNetwork::Counters& counters);
  ~NetworkCore();
  NetworkCore(const NetworkCore&) = delete;
  NetworkCore& operator=(const NetworkCore&) = delete;

  // Hooks into the engine's frames; separate from the constructor because it needs shared_from_this.
  void Attach();
  // Stops everything: the network is going. Safe after the engine has shut down.
  void Detach();
  // False once detached or the engine has shut down: ads then do nothing.
  bool Running() const { return _engine != nullptr; }

  const AdKindSettings& Settings(AdKind kind) const;
  int NewAdId() { return ++_lastAdId; }

  void ScriptLoad(AdKind kind, LoadOutcome outcome) { _loadScripts[Index(kind)].push_back(outcome); }
  void ScriptShow(AdKind kind, ShowOutcome outcome) { _showScripts[Index(kind)].push_back(outcome); }
  // Counts a load and decides its outcome: an empty unit fails at once, else the script or a roll.
  LoadResult BeginLoad(AdKind kind, const std::string& adUnitId);
  void CountLoadFailure() { ++_counters->loadFailures; }
  // The outcome of a show that reached the network: the script, else a roll.
  ShowOutcome DecideShow(AdKind kind);

  // Runs `action` at the start of a later frame, once `delay` unscaled seconds have passed.
  void Post(float delay, std::function<void()> action);

  // True from an accepted full-screen show until its closing has been delivered.
  bool FullScreenBusy() const { return _fullScreenBusy; }
  // Takes the full-screen slot. On the next frame: `onOpening`, the game's scaled time paused and
  // the presenter showing `ad`; on the frame after the presenter closes it: the time scale back,
  // the slot free and `onClosed(watchedToTheEnd)`.
  void OpenFullScreen(const FullScreenAd& ad, std::function<void()> onOpening,
                      std::function<void(bool watchedToTheEnd)> onClosed);

  // The one banner strip belongs to the banner that put it up last.
  void PutBanner(int adId, AdPosition position);
  void RemoveBanner(int adId);
  bool BannerOnScreen(int adId) const { return _bannerOwner == adId; }
  float BannerHeightPixels() const;

 private:
  struct Pending {
    double dueTime;            // unscaled seconds
    std::int64_t postedFrame;  // delivered only on a later frame than this
    std::function<void()> action;
  };

  static int Index(AdKind kind) { return static_cast<int>(kind); }
  bool Roll(float share);
  void BeginFrame();
  void CloseFullScreen(const FullScreenAd& ad, bool watchedToTheEnd, const std::function<void(bool)>& onClosed);

  engine::Engine* _engine;  // null once detached or shut down
  AdNetworkSettings _settings;
  engine::Random _random;
  std::unique_ptr<AdPresenter> _presenter;
  SimulatedAdNetwork::Counters* _counters;  // the network's; a spare once detached
  SimulatedAdNetwork::Counters _detachedCounters;
  std::deque<LoadOutcome> _loadScripts[3];
  std::deque<ShowOutcome> _showScripts[3];
  std::vector<Pending> _pending;
  engine::Action _onBeginFrame;
  engine::Action _onShutdown;
  int _lastAdId = 0;
  bool _fullScreenBusy = false;
  float _pausedTimeScale = 1;
  int _bannerOwner = 0;  // 0: no strip on screen
};

}  // namespace platform::ads::detail
