#pragma once
// Offline earnings: the player is paid for time away, when the game starts and when it comes back
// from the background (pause or focus loss). The pay is the coins per second earned over the last
// stages won (OfflineRecord) times the time away, cut to GameConfig::Offline minutes at the level
// of "farm_offline". The date is saved on pause, focus loss and quit; a clock before it, a record
// from the future or an absence under a minute pays nothing. Time the game went on running while
// out of focus (a desktop window behind another) is not time away.
//
// A credit is offered, not paid: it waits in the key-value store, across quits too, until
// Collect() pays it once. A component on an object that survives scene loads; the first one is
// Instance(), and a later copy removes its own object.

#include <optional>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "game/model/offline_record.h"

namespace org::vandrel::corvath {

class OfflineEarnings final : public engine::Component {
 public:
  // A frame longer than this is the program standing still (frozen in the background), not play.
  static constexpr float MAX_FRAME_SECONDS = 1;

  // The live component; null when none exists in this run.
  static OfflineEarnings* Instance() { return _instance.Get(); }

  // The minutes an absence pays at most: GameConfig::Offline at the level of "farm_offline".
  static double CapMinutes();
  // Makes the next start see an absence of `seconds` before this run began (a stand-in for really
  // leaving, for headless runs and pictures). Call before the first scene loads.
  static void SimulateAbsence(double seconds);

  // The credit waiting to be collected, if any.
  const std::optional<OfflineRecord::Credit>& Pending() const { return _pending; }
  bool HasPending() const { return _pending.has_value(); }
  // Pays the waiting credit `multiple` times (a multiple that is not positive counts as 1) and
  // forgets it; false, paying nothing, when none waits.
  bool Collect(double multiple);
  // Drops the waiting credit unpaid: a reset of all progress starts without one.
  void Forget();

  // A credit was added or collected.
  engine::Sink<> OnPendingChanged() { return _onPendingChanged.AsSink(); }
  // Coins paid by Collect and the absence they were for.
  engine::Sink<double, double> OnCollected() { return _onCollected.AsSink(); }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;
  void OnDestroy() override;

 private:
  // The date of leaving, and the play time then, for the time away on return.
  void MarkLeft();
  // Credits the absence since the saved date; `ranSince` is how long the game ran meanwhile.
  void CreditAbsence(double ranSince);

  static engine::Handle<OfflineEarnings> _instance;

  std::optional<OfflineRecord::Credit> _pending;
  double _ran = 0;        // seconds of play in this run, each frame counted up to MAX_FRAME_SECONDS
  double _ranAtLeft = 0;  // _ran when the date was last saved
  bool _isCopy = false;
  engine::Event<> _onPendingChanged;
  engine::Event<double, double> _onCollected;
};

}  // namespace org::vandrel::corvath
