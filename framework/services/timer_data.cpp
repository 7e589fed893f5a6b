#include "framework/services/timer_data.h"

#include <utility>

namespace org::vandrel::framework::services {

std::shared_ptr<TimerData> TimerData::NewInstance(const std::string& id, std::int32_t startTime, float leftTime,
                                                  float delayUpdate, engine::Action callbackUpdate,
                                                  engine::Action callbackComplete) {
  std::shared_ptr<TimerData> timer(
      new TimerData(id, startTime, leftTime, delayUpdate, std::move(callbackUpdate), std::move(callbackComplete)));
  // The first update belongs to creation, before the timer is anyone's to advance.
  if (timer->_callbackUpdate) timer->_callbackUpdate();
  return timer;
}

TimerData::TimerData(const std::string& id, std::int32_t startTime, float leftTime, float delayUpdate,
                     engine::Action callbackUpdate, engine::Action callbackComplete)
    : _id(id),
      _leftSeconds(leftTime),
      _startTime(static_cast<float>(startTime)),
      _delayUpdate(delayUpdate),
      _callbackUpdate(std::move(callbackUpdate)),
      _callbackComplete(std::move(callbackComplete)),
      _leftDelayForUpdate(delayUpdate) {}

void TimerData::UpdateTime(float time) {
  _leftSeconds -= time;
  _leftDelayForUpdate -= time;
  // NaN counts as due: a timer that can never come due would only ever end by being stopped.
  if (!(_leftDelayForUpdate > 0)) {
    if (_callbackUpdate) _callbackUpdate();
    _leftDelayForUpdate += _delayUpdate;
  }
  if (!(_leftSeconds > 0)) {
    if (_callbackComplete) _callbackComplete();
    _onComplete.Raise(*this);
    Clear();
  }
}

void TimerData::Clear() {
  _onComplete.Clear();
  _callbackUpdate = nullptr;
  _callbackComplete = nullptr;
}

}  // namespace org::vandrel::framework::services
