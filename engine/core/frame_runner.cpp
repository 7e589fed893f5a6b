/*
 * Drives one frame at a time through a fixed sequence of passes over the component registry. Step
 * and StepRealTime differ only in where the delta and the real time come from; both hand them to
 * Frame. Passes walk by index and test each slot again just before using it, because a hook may
 * disable or destroy components that come later. Component hooks and delayed calls run through the
 * guard, so one that throws does not stop the rest. Destroyed objects are flushed and registry
 * holes closed only after the last pass, when no walk is under way.
 */
#include "engine/core/frame_runner.h"

#include <algorithm>
#include <thread>
#include <vector>

#include "engine/core/component_registry.h"
#include "engine/core/destroy_queue.h"
#include "engine/core/engine_services.h"
#include "engine/core/exception_guard.h"

namespace engine {

FrameRunner::FrameRunner(EngineServices& services, ComponentRegistry& registry, DestroyQueue& destroys,
                         ExceptionGuard& guard)
    : _services(services), _registry(registry), _destroys(destroys), _guard(guard) {}

void FrameRunner::Step(float unscaledDelta) {
  // A negative delta adds nothing, so simulated real time never runs backwards.
  _simulatedRealtime += unscaledDelta < 0 ? 0 : unscaledDelta;
  Frame(unscaledDelta, _simulatedRealtime);
}

void FrameRunner::StepRealTime() {
  using Clock = std::chrono::steady_clock;
  const Time& time = _services.GetTime();
  if (time.TargetFrameRate() > 0) {
    // Counted from the start of the previous frame, so the work done since then is part of the
    // wait: at 50 frames a second, a frame that took 15 ms sleeps about 5. A deadline already past
    // does not wait.
    auto deadline = _lastFrameClock + std::chrono::duration_cast<Clock::duration>(
                                          std::chrono::duration<double>(1.0 / time.TargetFrameRate()));
    std::this_thread::sleep_until(deadline);
  }
  Clock::time_point now = Clock::now();
  float delta = std::chrono::duration<float>(now - _lastFrameClock).count();
  _lastFrameClock = now;
  // Measured from the start clock instead of summing deltas, so rounding errors do not build up.
  Frame(delta, std::chrono::duration<double>(now - _startClock).count());
}

void FrameRunner::Frame(float unscaledDelta, double realtime) {
  _services.GetTime().BeginFrame(unscaledDelta, realtime);
  _onBeginFrame.Raise();
  _services.Scenes().ProcessRequests();
  StartPass();
  FixedPass();
  CallPass(FrameHook::UPDATE, &Component::Update, "Update");
  InvokePass();
  RoutinePass();
  CallPass(FrameHook::LATE_UPDATE, &Component::LateUpdate, "LateUpdate");
  _onRender.Raise();
  EndOfFrame();
}

void FrameRunner::StartPass() {
  // Re-reads the size: a component made in another's Start starts in this frame too.
  for (std::size_t i = 0; i < _registry.Size(); ++i) {
    Component* component = _registry.At(i);
    if (!component || component->_started || !component->_enabledNotified || component->_destroyRequested) continue;
    // Set before the call, so a Start that throws is not tried again next frame.
    component->_started = true;
    _guard.Run(component, "Start", [component] { component->Start(); });
  }
}

void FrameRunner::FixedPass() {
  Time& time = _services.GetTime();
  // The cap bounds how many steps one long frame can cause; time beyond it is dropped.
  _fixedAccumulator += std::min(time.DeltaTime(), Time::MAXIMUM_FIXED_CATCH_UP);
  // The small tolerance keeps 0.02 s frames from drifting into a skipped step.
  while (_fixedAccumulator + 1e-7 >= Time::FIXED_DELTA_TIME) {
    // The remainder carries over: with a step of 0.02 and 0.05 built up, two steps run and 0.01
    // waits for the next frame.
    _fixedAccumulator -= Time::FIXED_DELTA_TIME;
    time.SetInFixedStep(true);
    CallPass(FrameHook::FIXED_UPDATE, &Component::FixedUpdate, "FixedUpdate");
    // Guarded so that a throwing subscriber cannot skip the line that clears the fixed-step flag.
    _guard.Run(nullptr, "FixedStep", [this] { _onFixedStep.Raise(); });
    time.SetInFixedStep(false);
  }
}

void FrameRunner::CallPass(FrameHook which, void (Component::*hook)(), const char* name) {
  // Components made during the pass wait for their Start next frame, so the length is fixed here.
  const CreationList& callees = _registry.Overriding(which);
  const std::size_t count = callees.Size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = callees.At(i);
    if (!component || !component->_started || !component->_enabledNotified || component->_destroyRequested) continue;
    _guard.Run(component, name, [component, hook] { (component->*hook)(); });
  }
}

void FrameRunner::InvokePass() {
  // Read once, so every component is measured against the same moment.
  const double now = _services.GetTime().TimeSinceStart();
  const std::size_t count = _registry.Size();
  // Borrowed for the pass and handed back, so its capacity serves every frame.
  std::vector<Action> due = std::move(_dueInvokes);
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = _registry.At(i);
    if (!component || component->_invokes.empty() || component->_destroyRequested) continue;
    auto& invokes = component->_invokes;
    // Due calls leave the list before any runs, so a call may schedule or cancel others freely.
    due.clear();
    for (auto it = invokes.begin(); it != invokes.end();) {
      // Due calls run in the order the list holds them, not sorted by due time.
      if (it->dueTime <= now) {
        due.push_back(std::move(it->action));
        it = invokes.erase(it);
      } else {
        ++it;
      }
    }
    // An action may end its own component; the handle then turns false and the component's
    // remaining due calls are dropped.
    Handle<Component> alive(component);
    for (const Action& action : due) {
      if (!alive) break;
      _guard.Run(component, "Invoke", [&action] { action(); });
    }
  }
  // Destroys the actions now, so whatever they captured does not live on until the next frame.
  due.clear();
  _dueInvokes = std::move(due);
}

void FrameRunner::RoutinePass() {
  const std::size_t count = _registry.Size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = _registry.At(i);
    // Neither this pass nor InvokePass tests `_started` or `_enabledNotified`: holding work and
    // not awaiting destruction is enough to be picked.
    if (!component || component->_routines.empty() || component->_destroyRequested) continue;
    component->StepRoutines();
  }
}

void FrameRunner::EndOfFrame() {
  _destroys.Flush(_services.GetTime().TimeSinceStart());
  _registry.CloseHoles();
  _services.Store().SaveIfDue(_services.GetTime().RealtimeSinceStartup());
  _services.GetInput().EndFrame();
}

}  // namespace engine
