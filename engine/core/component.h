#pragma once
// Components: behaviour attached to a scene object. The engine calls the lifecycle hooks in a fixed
// order (docs/architecture.md has the table). A component is owned by its object; hold a
// Handle<T> to it from anywhere else.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/callback.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace engine {

class Engine;
class GameObject;
class Time;
class Transform;

class Component : public Object {
 public:
  ~Component() override;

  GameObject& Owner() const { return *_owner; }
  Transform& GetTransform() const;
  Engine& GetEngine() const;
  const Time& GetTime() const;

  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;
  // Marks the component for destruction at the end of the frame.
  void Destroy();

  // Calls `method` of this component once after `delay` seconds of scaled time. Ends with the
  // component; runs on while it is disabled or inactive.
  template <class T>
  void Invoke(void (T::*method)(), float delay) {
    ScheduleInvoke(Action::Bind(static_cast<T*>(this), method), delay);
  }
  // Cancels every pending call of `method`.
  template <class T>
  void CancelInvoke(void (T::*method)()) {
    CancelScheduled(Action::Bind(static_cast<T*>(this), method));
  }
  void CancelInvoke() { _invokes.clear(); }
  template <class T>
  bool IsInvoking(void (T::*method)()) const {
    return IsScheduled(Action::Bind(static_cast<T*>(const_cast<Component*>(this)), method));
  }
  bool IsInvoking() const { return !_invokes.empty(); }

  // Starts a routine: its first step runs now. Refused (and logged) on an inactive object.
  RoutineId StartRoutine(std::unique_ptr<Routine> routine);
  // The same for a routine this component keeps itself (a member), so one restarted many times a
  // second is not made anew each time. The component does not own it: it must outlive the run.
  RoutineId StartRoutine(Routine& routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();
  bool IsRoutineRunning(RoutineId id) const;
  std::size_t RunningRoutineCount() const;

  // Lifecycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}

  // A readable name for logs and traces ("Updater on Game/Dispatcher").
  std::string Describe() const;

 protected:
  Component() = default;

 private:
  friend class ComponentIndex;
  friend class ComponentRegistry;
  friend class DestroyQueue;
  friend class Engine;
  friend class FrameRunner;
  friend class GameObject;

  struct PendingInvoke {
    Action action;
    double dueTime;  // scaled time since start
  };
  struct RunningRoutine {
    RoutineId id;
    std::unique_ptr<Routine> owned;  // null for a routine the component keeps itself
    Routine* routine = nullptr;      // the one stepped: owned, or kept
    Wait wait = Wait::NextFrame();
    double waitStart = 0;            // scaled or unscaled time, by the wait's kind
    std::int64_t waitFrame = 0;      // the frame the wait began in
    bool stopped = false;
  };

  void ScheduleInvoke(Action action, float delay);
  void CancelScheduled(const Action& action);
  bool IsScheduled(const Action& action) const;
  RoutineId Begin(std::unique_ptr<Routine> owned, Routine& routine);
  // Runs one step and records what it waits for; marks it stopped when it is done or fails.
  void Advance(RunningRoutine& running);
  bool WaitIsOver(const RunningRoutine& running) const;
  // The engine's routine pass: resumes every routine whose wait is over.
  void StepRoutines();
  void SweepStoppedRoutines();

  GameObject* _owner = nullptr;
  bool _enabled = true;
  bool _awakened = false;
  bool _enabledNotified = false;
  bool _started = false;
  bool _destroyRequested = false;
  std::uint32_t _classId = 0;
  std::uint64_t _creation = 0;  // its place in creation order
  unsigned _nextRoutineId = 1;
  std::vector<PendingInvoke> _invokes;
  int _routineDepth = 0;
  // Pointers stay put while a step starts more routines on the same component.
  std::vector<std::unique_ptr<RunningRoutine>> _routines;
  // Finished slots kept for the next start: a tween restarted on every change costs no slot.
  static constexpr std::size_t MAXIMUM_SPARE_ROUTINES = 4;
  std::vector<std::unique_ptr<RunningRoutine>> _spareRoutines;
};

}  // namespace engine
