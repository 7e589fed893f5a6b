#pragma once
// Runs frames: starts the clock's frame, then the passes in their fixed order (begin-frame hooks,
// scene requests, Start, fixed steps, Update, delayed calls, routines, LateUpdate, drawing, end of
// frame). Each pass walks the registry in creation order, the hook passes only the components
// that override their hook; the end of the frame frees what was destroyed and lets the store save
// when a save is due.

#include <chrono>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_index.h"
#include "engine/core/event.h"

namespace engine {

class ComponentRegistry;
class DestroyQueue;
class EngineServices;
class ExceptionGuard;

class FrameRunner {
 public:
  FrameRunner(EngineServices& services, ComponentRegistry& registry, DestroyQueue& destroys, ExceptionGuard& guard);
  FrameRunner(const FrameRunner&) = delete;
  FrameRunner& operator=(const FrameRunner&) = delete;

  // One frame of `unscaledDelta` simulated seconds.
  void Step(float unscaledDelta);
  // One frame timed by the wall clock; waits to keep to the target frame rate.
  void StepRealTime();

  Sink<> OnBeginFrame() { return _onBeginFrame.AsSink(); }
  Sink<> OnRender() { return _onRender.AsSink(); }
  Sink<> OnFixedStep() { return _onFixedStep.AsSink(); }

 private:
  void Frame(float unscaledDelta, double realtime);
  void StartPass();
  void FixedPass();
  // Calls `hook` on the components that override it.
  void CallPass(FrameHook which, void (Component::*hook)(), const char* name);
  void InvokePass();
  void RoutinePass();
  void EndOfFrame();

  EngineServices& _services;
  ComponentRegistry& _registry;
  DestroyQueue& _destroys;
  ExceptionGuard& _guard;
  double _fixedAccumulator = 0;
  std::vector<Action> _dueInvokes;  // the invoke pass's due calls, kept for their capacity
  double _simulatedRealtime = 0;
  std::chrono::steady_clock::time_point _startClock = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point _lastFrameClock = _startClock;
  Event<> _onBeginFrame;
  Event<> _onRender;
  Event<> _onFixedStep;
};

}  // namespace engine
