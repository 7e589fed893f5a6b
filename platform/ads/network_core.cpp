#include "platform/ads/network_core.h"

#include <utility>

#include "platform/ads/banner_size.h"

namespace platform::ads::detail {

namespace {
// Frame times add up in floats; a due time this close counts as reached.
constexpr double DUE_TOLERANCE = 1e-6;
}  // namespace

NetworkCore::NetworkCore(engine::Engine& engine, const AdNetworkSettings& settings,
                         std::unique_ptr<AdPresenter> presenter, SimulatedAdNetwork::Counters& counters)
    : _engine(&engine),
      _settings(settings),
      _random(settings.seed),
      _presenter(std::move(presenter)),
      _counters(&counters) {}

NetworkCore::~NetworkCore() { Detach(); }

void NetworkCore::Attach() {
  // Held weakly: the engine's events may outlive this core, and this core the engine.
  std::weak_ptr<NetworkCore> weak = weak_from_this();
  _onBeginFrame = engine::Action([weak] {
    if (auto core = weak.lock()) core->BeginFrame();
  });
  _onShutdown = engine::Action([weak] {
    if (auto core = weak.lock()) core->Detach();
  });
  _engine->OnBeginFrame().Subscribe(_onBeginFrame);
  _engine->OnShutdown().Subscribe(_onShutdown);
}

void NetworkCore::Detach() {
  if (_engine) {
    _engine->OnBeginFrame().Unsubscribe(_onBeginFrame);
    _engine->OnShutdown().Unsubscribe(_onShutdown);
  }
  _engine = nullptr;
  _pending.clear();
  // The overlay takes its objects down with it while the engine still runs; at shutdown they are gone.
  _presenter.reset();
  _counters = &_detachedCounters;
}

const AdKindSettings& NetworkCore::Settings(AdKind kind) const {
  switch (kind) {
    case AdKind::BANNER: return _settings.banner;
    case AdKind::INTERSTITIAL: return _settings.interstitial;
    case AdKind::REWARDED: break;
  }
  return _settings.rewarded;
}

bool NetworkCore::Roll(float share) {
  // Always draws, so the sequence of rolls does not depend on the shares.
  const float value = _random.Value();
  if (share <= 0) return false;
  if (share >= 1) return true;
  return value < share;
}

LoadResult NetworkCore::BeginLoad(AdKind kind, const std::string& adUnitId) {
  ++_counters->loads;
  // Refused before it reaches the network: it takes no scripted outcome and no roll.
  if (adUnitId.empty()) return {LoadOutcome::ERROR, SimulatedAdNetwork::EMPTY_AD_UNIT_MESSAGE};
  LoadOutcome outcome = LoadOutcome::LOADED;
  std::deque<LoadOutcome>& script = _loadScripts[Index(kind)];
  if (!script.empty()) {
    outcome = script.front();
    script.pop_front();
  } else {
    const AdKindSettings& settings = Settings(kind);
    // A request that reaches the server is filled at the fill rate.
    const bool networkError = Roll(settings.loadFailShare);
    const bool filled = Roll(settings.fillRate);
    outcome = networkError ? LoadOutcome::ERROR : filled ? LoadOutcome::LOADED : LoadOutcome::NO_FILL;
  }
  switch (outcome) {
    case LoadOutcome::LOADED: return {outcome, ""};
    case LoadOutcome::NO_FILL: return {outcome, SimulatedAdNetwork::NO_FILL_MESSAGE};
    case LoadOutcome::ERROR: break;
  }
  return {LoadOutcome::ERROR, SimulatedAdNetwork::NETWORK_ERROR_MESSAGE};
}

ShowOutcome NetworkCore::DecideShow(AdKind kind) {
  std::deque<ShowOutcome>& script = _showScripts[Index(kind)];
  if (!script.empty()) {
    const ShowOutcome outcome = script.front();
    script.pop_front();
    return outcome;
  }
  const AdKindSettings& settings = Settings(kind);
  const bool failed = Roll(settings.showFailShare);
  const bool closedEarly = Roll(settings.closedEarlyShare);
  if (failed) return ShowOutcome::FAILED;
  // Only a video's early close matters (it costs the reward); an interstitial always plays out.
  if (closedEarly && kind == AdKind::REWARDED) return ShowOutcome::CLOSED_EARLY;
  return ShowOutcome::COMPLETED;
}

void NetworkCore::Post(float delay, std::function<void()> action) {
  if (!_engine) return;
  const engine::Time& time = _engine->GetTime();
  _pending.push_back({time.UnscaledTime() + (delay > 0 ? delay : 0), time.FrameCount(), std::move(action)});
}

void NetworkCore::BeginFrame() {
  if (!_engine) return;
  // Kept alive through the calls below, which reach the game's handlers.
  std::shared_ptr<NetworkCore> self = shared_from_this();
  if (_presenter) _presenter->Update(_engine->GetTime().UnscaledDeltaTime());
  if (!_engine) return;
  const engine::Time& time = _engine->GetTime();
  std::vector<std::function<void()>> due;
  for (auto it = _pending.begin(); it != _pending.end();) {
    if (it->postedFrame < time.FrameCount() && it->dueTime <= time.UnscaledTime() + DUE_TOLERANCE) {
      due.push_back(std::move(it->action));
      it = _pending.erase(it);
    } else {
      ++it;
    }
  }
  // What these post lands in _pending for a later frame.
  for (const auto& action : due) {
    if (!_engine) return;
    action();
  }
}

void NetworkCore::OpenFullScreen(const FullScreenAd& ad, std::function<void()> onOpening,
                                 std::function<void(bool)> onClosed) {
  _fullScreenBusy = true;
  std::weak_ptr<NetworkCore> weak = weak_from_this();
  Post(0, [this, ad, onOpening = std::move(onOpening), onClosed = std::move(onClosed), weak] {
    if (ad.kind == FullScreenKind::REWARDED) ++_counters->videosShown;
    else ++_counters->interstitialsShown;
    onOpening();
    if (!_engine) return;
    // A phone stops the game while a full-screen ad covers it.
    _pausedTimeScale = _engine->GetTime().TimeScale();
    _engine->GetTime().SetTimeScale(0);
    auto closedOnce = std::make_shared<bool>(false);
    auto presenterClosed = [weak, ad, onClosed, closedOnce](bool watchedToTheEnd) {
      if (*closedOnce) return;
      *closedOnce = true;
      auto core = weak.lock();
      if (!core) return;
      core->Post(0, [core = core.get(), ad, watchedToTheEnd, onClosed] {
        core->CloseFullScreen(ad, watchedToTheEnd, onClosed);
      });
    };
    if (_presenter) _presenter->ShowFullScreen(ad, presenterClosed);
    else presenterClosed(true);
  });
}

void NetworkCore::CloseFullScreen(const FullScreenAd& ad, bool watchedToTheEnd,
                                  const std::function<void(bool)>& onClosed) {
  if (!_engine) return;
  _engine->GetTime().SetTimeScale(_pausedTimeScale);
  _fullScreenBusy = false;
  if (ad.kind == FullScreenKind::REWARDED && watchedToTheEnd) ++_counters->videosRewarded;
  onClosed(watchedToTheEnd);
}

void NetworkCore::PutBanner(int adId, AdPosition position) {
  if (!_presenter) return;
  _bannerOwner = adId;
  _presenter->ShowBanner(position, BannerHeightPixels());
}

void NetworkCore::RemoveBanner(int adId) {
  if (_bannerOwner != adId) return;
  _bannerOwner = 0;
  if (_presenter) _presenter->HideBanner();
}

float NetworkCore::BannerHeightPixels() const {
  if (!_engine) return 0;
  return SmartBannerHeightPixels(_engine->App().screenWidth, _engine->App().screenHeight);
}

}  // namespace platform::ads::detail
