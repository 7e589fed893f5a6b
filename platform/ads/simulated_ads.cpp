/*
 * Turns calls on banner, interstitial and rewarded ads into requests to the shared NetworkCore,
 * and its answers into SDK events. A load runs from StartLoad to FinishLoad on a later frame,
 * which sets _loaded; a wanted banner then goes on screen, while a full-screen ad waits for Show.
 * That Show spends _loaded, takes an outcome from the core and opens the ad with an opening and a
 * closing callback. Both callbacks hold a weak pointer and check _destroyed, so an ad that was
 * dropped or destroyed stays silent.
 */
#include "platform/ads/simulated_ads.h"

namespace platform::ads::detail {

// ---- banner ----

SimulatedBannerView::SimulatedBannerView(std::weak_ptr<NetworkCore> network, std::string adUnitId,
                                         AdPosition position)
    : SimulatedAd(std::move(network), AdKind::BANNER, std::move(adUnitId)), _position(position) {}

SimulatedBannerView::~SimulatedBannerView() {
  // A banner let go of without Destroy() leaves the screen too.
  if (auto core = Network()) core->RemoveBanner(_adId);
}

void SimulatedBannerView::LoadAd(const AdRequest& /*request*/) { StartLoad(); }

// Makes good on a Show() that came before the load finished. A Hide() in between clears _wanted,
// and the loaded banner stays off screen.
void SimulatedBannerView::AfterLoaded() {
  if (!_wanted) return;
  if (auto core = Network()) core->PutBanner(_adId, _position);
}

// _loaded is not cleared by showing or hiding a banner, so Show() after Hide() puts it back
// without a new load.
void SimulatedBannerView::Show() {
  std::shared_ptr<NetworkCore> core = Network();
  if (!core) return;
  _wanted = true;
  if (_loaded) core->PutBanner(_adId, _position);
}

void SimulatedBannerView::Hide() {
  std::shared_ptr<NetworkCore> core = Network();
  if (!core) return;
  _wanted = false;
  core->RemoveBanner(_adId);
}

// Moves the banner at once only if it is on screen; otherwise the position is kept for the next
// time it is put there.
void SimulatedBannerView::SetPosition(AdPosition position) {
  std::shared_ptr<NetworkCore> core = Network();
  if (!core) return;
  _position = position;
  if (core->BannerOnScreen(_adId)) core->PutBanner(_adId, _position);
}

// Gives 0 once the banner is destroyed or the network has stopped.
float SimulatedBannerView::GetHeightInPixels() const {
  std::shared_ptr<NetworkCore> core = Network();
  return core ? core->BannerHeightPixels() : 0;
}

// The banner is removed before the flag is set: Network() returns null for a destroyed ad, so in
// the other order the strip would stay on screen.
void SimulatedBannerView::Destroy() {
  if (auto core = Network()) core->RemoveBanner(_adId);
  _destroyed = true;
}

// ---- interstitial ----

SimulatedInterstitialAd::SimulatedInterstitialAd(std::weak_ptr<NetworkCore> network, std::string adUnitId)
    : SimulatedAd(std::move(network), AdKind::INTERSTITIAL, std::move(adUnitId)) {}

void SimulatedInterstitialAd::LoadAd(const AdRequest& /*request*/) { StartLoad(); }

void SimulatedInterstitialAd::Show() {
  std::shared_ptr<NetworkCore> core = Network();
  // Comes before _loaded is cleared and DecideShow is called, so a refused show neither spends the
  // ad nor uses up a scripted outcome.
  if (!core || !_loaded || core->FullScreenBusy()) return;
  _loaded = false;  // an ad plays once
  const ShowOutcome outcome = core->DecideShow(AdKind::INTERSTITIAL);
  if (outcome == ShowOutcome::FAILED) return;
  const FullScreenAd ad{.kind = FullScreenKind::INTERSTITIAL,
                        .length = core->Settings(AdKind::INTERSTITIAL).length,
                        .closeEarly = outcome == ShowOutcome::CLOSED_EARLY};
  std::weak_ptr<SimulatedInterstitialAd> weak = weak_from_this();
  // The slot and the paused time belong to the network: the game may drop this object while it shows.
  core->OpenFullScreen(
      ad,
      [weak] {
        auto self = weak.lock();
        if (self && !self->_destroyed) self->_onAdOpening.Raise(AdEventArgs{});
      },
      [weak](bool /*watchedToTheEnd*/) {
        auto self = weak.lock();
        if (self && !self->_destroyed) self->_onAdClosed.Raise(AdEventArgs{});
      });
}

// ---- rewarded ----

SimulatedRewardedAd::SimulatedRewardedAd(std::weak_ptr<NetworkCore> network, std::string adUnitId)
    : SimulatedAd(std::move(network), AdKind::REWARDED, std::move(adUnitId)) {}

void SimulatedRewardedAd::LoadAd(const AdRequest& /*request*/) { StartLoad(); }

// Queued even with a delay of 0, so the event comes on a later frame and not inside Show(). Only
// the pointer is captured, so `message` must outlive the call, as the network's constant strings
// do.
void SimulatedRewardedAd::FailToShow(const char* message) {
  Later(0, [message](SimulatedRewardedAd& self) { self._onAdFailedToShow.Raise(message); });
}

void SimulatedRewardedAd::Show() {
  std::shared_ptr<NetworkCore> core = Network();
  if (!core) return;
  // Asked before the busy check: an unloaded ad reports that it is not loaded even while another
  // ad is on screen.
  if (!_loaded) return FailToShow(SimulatedAdNetwork::NOT_LOADED_MESSAGE);
  if (core->FullScreenBusy()) return FailToShow(SimulatedAdNetwork::ALREADY_SHOWING_MESSAGE);
  _loaded = false;  // an ad plays once, or fails and is spent
  const ShowOutcome outcome = core->DecideShow(AdKind::REWARDED);
  if (outcome == ShowOutcome::FAILED) return FailToShow(SimulatedAdNetwork::SHOW_FAILED_MESSAGE);
  const FullScreenAd ad{.kind = FullScreenKind::REWARDED,
                        .length = core->Settings(AdKind::REWARDED).length,
                        .closeEarly = outcome == ShowOutcome::CLOSED_EARLY};
  std::weak_ptr<SimulatedRewardedAd> weak = weak_from_this();
  core->OpenFullScreen(
      ad,
      [weak] {
        auto self = weak.lock();
        if (self && !self->_destroyed) self->_onAdOpening.Raise(AdEventArgs{});
      },
      [weak](bool watchedToTheEnd) {
        // The locked pointer keeps the ad alive through both events, even if a reward handler
        // drops the game's last reference.
        auto self = weak.lock();
        if (!self || self->_destroyed) return;
        if (watchedToTheEnd) self->_onUserEarnedReward.Raise(Reward{});
        // A reward handler may have destroyed the ad.
        if (!self->_destroyed) self->_onAdClosed.Raise(AdEventArgs{});
      });
}

}  // namespace platform::ads::detail
