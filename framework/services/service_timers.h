#pragma once
// Named countdown timers on scaled frame time, advanced once per frame through the Updater while
// the service is active: they stand still while the time scale is 0 or no frames run, and they are
// never stored. A component; the first one becomes Instance() and survives scene loads, and a later
// copy destroys its own object when it wakes.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/callback.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "framework/core/tick.h"
#include "framework/core/updater.h"
#include "framework/services/timer_data.h"

namespace org::vandrel::framework::services {

class ServiceTimers final : public engine::Component, public ITick {
 public:
  // The live service; null when none exists in this run.
  static ServiceTimers* Instance() { return _instance.Get(); }
  // Whole seconds since 1970-01-01 00:00:00 UTC on the running engine's calendar (Time::UnixTime),
  // its start date without one. Recorded, never read back.
  static std::int32_t Timestamp();

  // Starts a timer of `seconds` with an update callback every `delayUpdate` seconds (also once now)
  // and a completion callback; either may be null. `isWorldTime` has no effect: every timer runs on
  // scaled frame time. The identifier need not be unique.
  void AddedTimer(const std::string& id, float seconds, bool isWorldTime, float delayUpdate,
                  engine::Action callbackUpdate, engine::Action callbackComplete);
  // Removes every running timer with this identifier without calling its callbacks.
  void StopTimer(const std::string& id);
  // Where each timer reports its completion: stops every timer of its identifier. A timer that is
  // not running here is logged as an error and ignored.
  void OnCompleteTimer(TimerData& timer);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationPause(bool pauseStatus) override;
  void OnApplicationFocus(bool hasFocus) override;
  void Tick() override;

 private:
  void StopTicking();
  engine::Callback<void(TimerData&)> CompleteHandler() {
    return engine::Callback<void(TimerData&)>::Bind(this, &ServiceTimers::OnCompleteTimer);
  }

  // Held weakly so that it reads null once the engine that made it is gone.
  static engine::Handle<ServiceTimers> _instance;

  // In start order. Shared: a timer stopped by its own callback lives on until its step returns.
  std::vector<std::shared_ptr<TimerData>> _timersList;
  // The dispatcher this service is registered with, if any.
  engine::Handle<Updater> _updater;
  bool _isCopy = false;
};

}  // namespace org::vandrel::framework::services
