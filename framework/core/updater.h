#pragma once
// The one frame-loop dispatcher: forwards the engine's per-frame, late and fixed-step calls to the
// objects registered through ITick, ITickLater and ITickFixed, and runs delayed callbacks in scaled
// or unscaled time. It is a component placed in the first scene; it survives scene loads, and a
// later copy destroys its own object when it wakes.
//
// Changes made while a pass runs wait for a safe point: a per-frame tick added at any time is first
// ticked in the next frame; one removed during the pass is still ticked later in that pass. A delayed
// call added from a Tick() is counted down in the same frame (the countdown follows the tick pass).
// An exception from a tick or a callback ends that pass for the frame and leaves the Updater to go
// on next frame; the engine's frame runner reports it.

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/callback.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "framework/core/tick.h"

namespace org::vandrel::framework {

class Updater final : public engine::Component {
 public:
  // One pending delayed callback; its Delay is counted down in place.
  struct CallDelay {
    CallDelay(engine::Action action, float delay, bool isUnscaled)
        : Action(std::move(action)), Delay(delay), IsUnscaled(isUnscaled) {}

    engine::Action Action;  // may be null: counted down and dropped
    float Delay;            // seconds still to wait
    bool IsUnscaled;        // counted in unscaled (true) or scaled (false) frame time
    std::uint64_t Id = 0;   // order of adding; tells apart equal calls pending together
  };

  // The live dispatcher; null when none exists in this run.
  static Updater* Instance() { return _instance.Get(); }

  // Null is ignored. Takes effect from the next frame; an object already registered stays registered
  // once (a pending removal of it is cancelled).
  void Add(ITick* tick);
  // Takes effect at once; an object already registered is not added twice.
  void Add(ITickFixed* tick);
  void Add(ITickLater* tick);
  // Take effect at the start of the next pass of that kind; unknown objects change nothing.
  void Remove(ITick* tick);
  void Remove(ITickFixed* tick);
  void Remove(ITickLater* tick);

  // Calls `action` once after `delay` seconds of frame time (unscaled when `isUnscaled`). A delay of
  // 0 or less (or NaN) calls it before returning. The same callback may be pending several times.
  void AddDelayedCall(float delay, engine::Action action, bool isUnscaled = false);
  // Cancels the earliest pending call equal to `action` (same target and method), only that one.
  void RemoveDelayedCall(const engine::Action& action);

  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void FixedUpdate() override;

 private:
  using CallList = std::vector<CallDelay>;

  void EnsureDelayedCalls();
  void RunDelayedCalls();

  // Held weakly so that it reads null once the engine that made it is gone.
  static engine::Handle<Updater> _instance;

  // Each list is made on first need and then only emptied, so quiet frames allocate nothing.
  std::optional<std::vector<ITick*>> _ticks;
  std::optional<std::vector<ITickFixed*>> _fixedTicks;
  std::optional<std::vector<ITickLater*>> _laterTicks;
  // Due calls are copied out before any runs: a call that came due stays callable after a firing
  // callback cancels it. Both lists keep their capacity, so delayed calls allocate nothing once
  // the lists have grown.
  std::optional<CallList> _delayedCalls;
  std::optional<CallList> _removedCalls;
  std::uint64_t _nextCallId = 1;
  std::optional<std::vector<ITick*>> _removedTicks;
  std::optional<std::vector<ITickFixed*>> _removedFixedTicks;
  std::optional<std::vector<ITickLater*>> _removedLaterTicks;
  std::optional<std::vector<ITick*>> _addedTicks;
};

}  // namespace org::vandrel::framework
