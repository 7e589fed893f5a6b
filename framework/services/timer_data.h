#pragma once
// One named countdown timer, advanced by whoever owns it (ServiceTimers, once per frame). It calls
// its update callback at creation and then once per period, and on completion its completion
// callback and then OnComplete; after that nothing of it is called again. Timers are never stored.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/callback.h"
#include "engine/core/event.h"

namespace org::vandrel::framework::services {

class TimerData {
 public:
  // `leftTime` and `delayUpdate` in seconds; either callback may be null. Calls `callbackUpdate`
  // once before returning.
  static std::shared_ptr<TimerData> NewInstance(const std::string& id, std::int32_t startTime, float leftTime,
                                                float delayUpdate, engine::Action callbackUpdate,
                                                engine::Action callbackComplete);

  TimerData(const TimerData&) = delete;
  TimerData& operator=(const TimerData&) = delete;

  // The caller's identifier; not unique.
  const std::string& Id() const { return _id; }
  // Seconds still to run; 0 or less once completed.
  float LeftSeconds() const { return _leftSeconds; }

  // Advances by `time` seconds. At most one update callback per call, however long the step: the
  // missed periods stay owed and are made up one per later call.
  void UpdateTime(float time);

  // Raised once, with this timer, after the completion callback.
  engine::Sink<TimerData&> OnComplete() { return _onComplete.AsSink(); }

  // Timers are not kept across runs.
  void Save() {}
  void Load() {}

 private:
  TimerData(const std::string& id, std::int32_t startTime, float leftTime, float delayUpdate,
            engine::Action callbackUpdate, engine::Action callbackComplete);

  // Drops the subscribers and both callbacks.
  void Clear();

  std::string _id;
  float _leftSeconds;
  // Kept for the record only.
  [[maybe_unused]] float _startTime;
  float _delayUpdate;
  engine::Action _callbackUpdate;
  engine::Action _callbackComplete;
  float _leftDelayForUpdate;
  engine::Event<TimerData&> _onComplete;
};

}  // namespace org::vandrel::framework::services
