#include "framework/services/service_timers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "framework/core/log.h"

namespace org::vandrel::framework::services {

engine::Handle<ServiceTimers> ServiceTimers::_instance;

namespace {

const char* BoolText(bool value) { return value ? "True" : "False"; }

}  // namespace

std::int32_t ServiceTimers::Timestamp() {
  double seconds = engine::Engine::HasCurrent() ? engine::Engine::Current().GetTime().UnixTime()
                                                : engine::Time::SIMULATED_CALENDAR_START;
  if (std::isnan(seconds)) seconds = engine::Time::SIMULATED_CALENDAR_START;
  // Clamped: a date past 2038 (or before 1902) does not fit, and converting it unclamped is undefined.
  constexpr double LOWEST = std::numeric_limits<std::int32_t>::min(), HIGHEST = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(std::clamp(std::floor(seconds), LOWEST, HIGHEST));
}

void ServiceTimers::AddedTimer(const std::string& id, float seconds, bool /*isWorldTime*/, float delayUpdate,
                               engine::Action callbackUpdate, engine::Action callbackComplete) {
  std::shared_ptr<TimerData> timer = TimerData::NewInstance(id, Timestamp(), seconds, delayUpdate,
                                                            std::move(callbackUpdate), std::move(callbackComplete));
  timer->OnComplete().Subscribe(CompleteHandler());
  _timersList.push_back(std::move(timer));
}

void ServiceTimers::StopTimer(const std::string& id) {
  const engine::Callback<void(TimerData&)> handler = CompleteHandler();
  std::erase_if(_timersList, [&](const std::shared_ptr<TimerData>& timer) {
    if (timer->Id() != id) return false;
    timer->OnComplete().Unsubscribe(handler);
    return true;
  });
}

void ServiceTimers::OnCompleteTimer(TimerData& timer) {
  const bool running = std::any_of(_timersList.begin(), _timersList.end(),
                                   [&timer](const std::shared_ptr<TimerData>& held) { return held.get() == &timer; });
  if (!running) {
    Log::E("ServiceTimers.OnCompleteTimer", "Complete unknown timer");
    return;
  }
  // A copy: the timer, and the text with it, may leave the list on the way.
  const std::string id = timer.Id();
  StopTimer(id);
}

void ServiceTimers::Tick() {
  const float deltaTime = GetTime().DeltaTime();
  // The length is re-read on every step: a completion takes its timer out of the list, so the
  // next one moves into its place and waits for the next frame.
  for (std::size_t i = 0; i < _timersList.size(); ++i) {
    std::shared_ptr<TimerData> timer = _timersList[i];
    timer->UpdateTime(deltaTime);
  }
}

void ServiceTimers::Awake() {
  if (ServiceTimers* live = _instance.Get(); live && live != this) {
    _isCopy = true;
    Owner().Destroy();
    return;
  }
  _instance = this;
  GetEngine().Scenes().DontDestroyOnLoad(Owner());
}

void ServiceTimers::OnEnable() {
  // A copy is on its way out and has no timers of its own to advance.
  if (_isCopy || _updater) return;
  if (Updater* updater = Updater::Instance()) {
    updater->Add(static_cast<ITick*>(this));
    _updater = updater;
  }
}

void ServiceTimers::OnDisable() { StopTicking(); }

void ServiceTimers::OnDestroy() { StopTicking(); }

void ServiceTimers::StopTicking() {
  if (Updater* updater = _updater.Get()) updater->Remove(static_cast<ITick*>(this));
  _updater = nullptr;
}

void ServiceTimers::OnApplicationPause(bool pauseStatus) {
  Log::S("ServiceTimers.OnApplicationPause", std::string("pauseStatus = ") + BoolText(pauseStatus));
}

void ServiceTimers::OnApplicationFocus(bool hasFocus) {
  Log::S("ServiceTimers.OnApplicationFocus", std::string("hasFocus = ") + BoolText(hasFocus));
}

}  // namespace org::vandrel::framework::services
