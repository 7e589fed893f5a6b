/*
 * Runs a component's enabling, delayed calls and routines. A routine enters through Begin, which
 * takes its first step at once through Advance; later passes of StepRoutines ask WaitIsOver and
 * advance those that are due. Stopping only sets a flag, and SweepStoppedRoutines takes flagged
 * entries out once no step is running. The engine and the clock are reached through the owner, so
 * it must be set before calls are scheduled or routines started.
 */
#include "engine/core/component.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

#if defined(__GNUG__)
#include <cxxabi.h>
#endif

namespace engine {

Component::~Component() = default;

Transform& Component::GetTransform() const { return _owner->GetTransform(); }
Engine& Component::GetEngine() const { return _owner->GetEngine(); }
const Time& Component::GetTime() const { return GetEngine().GetTime(); }

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  // Stored before Refresh, so the engine finds the new value when it looks at the component.
  _enabled = enabled;
  GetEngine().Refresh(*this);
}

// Answers from _enabledNotified, which SetEnabled does not write itself, so the result can differ
// from Enabled().
bool Component::IsActiveAndEnabled() const { return _enabledNotified; }

void Component::Destroy() { GetEngine().RequestDestroy(*this); }

std::string Component::Describe() const {
  const char* mangled = typeid(*this).name();
  std::string type = mangled;
#if defined(__GNUG__)
  int status = 0;
  // The returned buffer comes from malloc, hence the free below. On failure it is null, which free
  // accepts, and the mangled name stays in use.
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  if (status == 0 && demangled) type = demangled;
  std::free(demangled);
#endif
  return type + " on " + (_owner ? _owner->Path() : std::string("(detached)"));
}

void Component::ScheduleInvoke(Action action, float delay) {
  // A delay of zero or less makes the call due at the current time, but it is still queued rather
  // than run here.
  _invokes.push_back({std::move(action), GetTime().TimeSinceStart() + (delay > 0 ? delay : 0)});
}

void Component::CancelScheduled(const Action& action) {
  std::erase_if(_invokes, [&action](const PendingInvoke& pending) { return pending.action == action; });
}

bool Component::IsScheduled(const Action& action) const {
  return std::any_of(_invokes.begin(), _invokes.end(), [&action](const PendingInvoke& pending) { return pending.action == action; });
}

RoutineId Component::StartRoutine(std::unique_ptr<Routine> routine) {
  if (!routine) return {};
  // Taken before the move: the order in which arguments are evaluated is not fixed, so
  // dereferencing the pointer in the call itself could meet an emptied one.
  Routine& stepped = *routine;
  return Begin(std::move(routine), stepped);
}

RoutineId Component::StartRoutine(Routine& routine) { return Begin(nullptr, routine); }

RoutineId Component::Begin(std::unique_ptr<Routine> owned, Routine& routine) {
  if (_destroyRequested || !_owner->ActiveInHierarchy()) {
    GetEngine().Log().Warning("Component.StartRoutine: " + Describe() + " is inactive; the routine was not started");
    return {};
  }
  std::unique_ptr<RunningRoutine> running;
  if (_spareRoutines.empty()) {
    running = std::make_unique<RunningRoutine>();
  } else {
    // The reused slot is reset in full, so no stop flag or wait from its last run carries over.
    running = std::move(_spareRoutines.back());
    _spareRoutines.pop_back();
    *running = RunningRoutine{};
  }
  running->id = RoutineId{_nextRoutineId++};
  running->owned = std::move(owned);
  running->routine = &routine;
  RunningRoutine& started = *running;
  // Listed before its first step, so a StopAllRoutines called inside that step reaches this
  // routine too.
  _routines.push_back(std::move(running));
  Advance(started);
  RoutineId id = started.id;
  // Takes out a routine that ended in its first step. When Begin was called from another routine's
  // step this does nothing, and the outer call sweeps instead.
  SweepStoppedRoutines();
  return id;
}

void Component::StopRoutine(RoutineId id) {
  for (auto& running : _routines)
    if (running->id == id) running->stopped = true;
  SweepStoppedRoutines();
}

void Component::StopAllRoutines() {
  for (auto& running : _routines) running->stopped = true;
  SweepStoppedRoutines();
}

bool Component::IsRoutineRunning(RoutineId id) const {
  return std::any_of(_routines.begin(), _routines.end(),
                     [id](const auto& running) { return running->id == id && !running->stopped; });
}

std::size_t Component::RunningRoutineCount() const {
  return static_cast<std::size_t>(
      std::count_if(_routines.begin(), _routines.end(), [](const auto& running) { return !running->stopped; }));
}

void Component::Advance(RunningRoutine& running) {
  const Time& time = GetTime();
  Wait next = Wait::Done();
  // A step may stop routines (its own too): sweeping waits until no step is running.
  ++_routineDepth;
  // The step may destroy this component, so the handle is asked before any member is touched
  // again, the depth counter included.
  Handle<Component> alive(this);
  bool ok = GetEngine().Guarded(this, "Routine", [&] { next = running.routine->Step(time); });
  if (!alive) return;
  --_routineDepth;
  if (!ok || next.GetKind() == Wait::Kind::DONE) {
    running.stopped = true;
    return;
  }
  running.wait = std::move(next);
  running.waitFrame = time.FrameCount();
  // The start comes from the same clock WaitIsOver compares with; mixing the two would give a
  // meaningless difference.
  running.waitStart = running.wait.GetKind() == Wait::Kind::UNSCALED_SECONDS ? time.UnscaledTime() : time.TimeSinceStart();
}

bool Component::WaitIsOver(const RunningRoutine& running) const {
  const Time& time = GetTime();
  // Every wait lasts at least until the next frame.
  if (time.FrameCount() <= running.waitFrame) return false;
  switch (running.wait.GetKind()) {
    case Wait::Kind::NEXT_FRAME: return true;
    // A wait of 0.5 begun at 10.0 ends in the first frame whose time reaches 10.5.
    case Wait::Kind::SECONDS: return time.TimeSinceStart() - running.waitStart >= running.wait.SecondsToWait();
    case Wait::Kind::UNSCALED_SECONDS: return time.UnscaledTime() - running.waitStart >= running.wait.SecondsToWait();
    case Wait::Kind::UNTIL: {
      bool over = false;
      // A wait without a condition counts as over. If the condition does not complete, `over`
      // stays false and the routine goes on waiting.
      GetEngine().Guarded(this, "Routine", [&] { over = !running.wait.Condition() || running.wait.Condition()(); });
      return over;
    }
    case Wait::Kind::DONE: return true;
  }
  return true;
}

void Component::StepRoutines() {
  // Held above zero for the whole pass, so a stop made inside a step only flags entries; removing
  // them would shift the indices the loop relies on.
  ++_routineDepth;
  Handle<Component> alive(this);
  // Routines started during this pass already ran their first step and wait for the next frame.
  const std::size_t count = _routines.size();
  for (std::size_t i = 0; i < count && alive; ++i) {
    // Looked up by index on each turn, because a step that starts a routine can reallocate the
    // vector.
    RunningRoutine& running = *_routines[i];
    if (running.stopped || !WaitIsOver(running)) continue;
    Advance(running);
  }
  if (!alive) return;
  --_routineDepth;
  SweepStoppedRoutines();
}

void Component::SweepStoppedRoutines() {
  if (_routineDepth > 0) return;
  // Spares before this index were emptied by earlier sweeps, so only the ones added below need it.
  const std::size_t firstSpare = _spareRoutines.size();
  std::size_t kept = 0;
  for (std::unique_ptr<RunningRoutine>& running : _routines) {
    // Closes gaps in place and keeps the order: with the second of three stopped, the third moves
    // to index 1 and the list shrinks to two. Before the first gap a pointer is moved onto itself,
    // which unique_ptr leaves intact.
    if (!running->stopped) _routines[kept++] = std::move(running);
    else if (_spareRoutines.size() < MAXIMUM_SPARE_ROUTINES) {
      // All the room at once, on the first routine that ends, rather than growing to it.
      if (_spareRoutines.capacity() == 0) _spareRoutines.reserve(MAXIMUM_SPARE_ROUTINES);
      _spareRoutines.push_back(std::move(running));
    }
    else running.reset();
  }
  _routines.resize(kept);
  // The kept slots let go of their routines as erased ones would.
  for (std::size_t i = firstSpare; i < _spareRoutines.size(); ++i) {
    RunningRoutine& spare = *_spareRoutines[i];
    spare.owned.reset();
    spare.routine = nullptr;
    spare.wait = Wait::NextFrame();
  }
}

}  // namespace engine
