#include "framework/core/updater.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace org::vandrel::framework {

engine::Handle<Updater> Updater::_instance;

namespace {

template <class T>
std::vector<T>& Ensure(std::optional<std::vector<T>>& list) {
  if (!list) list.emplace();
  return *list;
}

template <class T>
void EraseFirst(std::vector<T>& list, const T& value) {
  auto found = std::find(list.begin(), list.end(), value);
  if (found != list.end()) list.erase(found);
}

// Pending removals first, then one call per registered object. Objects added during the pass go
// straight to the list and are first called by the next pass.
template <class T>
void RunPass(std::optional<std::vector<T*>>& ticks, std::optional<std::vector<T*>>& removed, void (T::*call)()) {
  if (!ticks) return;
  if (removed) {
    for (T* tick : *removed) EraseFirst(*ticks, tick);
    removed->clear();
  }
  const std::size_t count = ticks->size();
  for (std::size_t i = 0; i < count; ++i) ((*ticks)[i]->*call)();
}

// Registers at once; an object already there is not added again.
template <class T>
void AddAtOnce(std::optional<std::vector<T*>>& ticks, std::optional<std::vector<T*>>& removed, T* tick) {
  // A null entry would be called in every pass.
  if (!tick) return;
  std::vector<T*>& list = Ensure(ticks);
  if (removed) EraseFirst(*removed, tick);
  if (std::find(list.begin(), list.end(), tick) == list.end()) list.push_back(tick);
}

}  // namespace

void Updater::Add(ITick* tick) {
  if (!tick) return;
  std::vector<ITick*>& ticks = Ensure(_ticks);
  if (_removedTicks) EraseFirst(*_removedTicks, tick);
  // A tick registered twice would outlive a single Remove and be called after its owner is gone.
  if (std::find(ticks.begin(), ticks.end(), tick) != ticks.end()) return;
  std::vector<ITick*>& added = Ensure(_addedTicks);
  if (std::find(added.begin(), added.end(), tick) == added.end()) added.push_back(tick);
}

void Updater::Add(ITickFixed* tick) { AddAtOnce(_fixedTicks, _removedFixedTicks, tick); }

void Updater::Add(ITickLater* tick) { AddAtOnce(_laterTicks, _removedLaterTicks, tick); }

void Updater::Remove(ITick* tick) { Ensure(_removedTicks).push_back(tick); }

void Updater::Remove(ITickFixed* tick) { Ensure(_removedFixedTicks).push_back(tick); }

void Updater::Remove(ITickLater* tick) { Ensure(_removedLaterTicks).push_back(tick); }

void Updater::EnsureDelayedCalls() {
  Ensure(_delayedCalls);
  Ensure(_removedCalls);
}

void Updater::AddDelayedCall(float delay, engine::Action action, bool isUnscaled) {
  EnsureDelayedCalls();
  // NaN counts as no delay: counting it down would never bring it due.
  if (!(delay > 0)) {
    if (action) action();
    return;
  }
  _delayedCalls->emplace_back(std::move(action), delay, isUnscaled).Id = _nextCallId++;
}

void Updater::RemoveDelayedCall(const engine::Action& action) {
  if (!_delayedCalls) return;
  auto found = std::find_if(_delayedCalls->begin(), _delayedCalls->end(),
                            [&action](const CallDelay& call) { return call.Action == action; });
  if (found != _delayedCalls->end()) _delayedCalls->erase(found);
}

void Updater::Awake() {
  if (Updater* live = _instance.Get(); live && live != this) {
    Owner().Destroy();
    return;
  }
  _instance = this;
  GetEngine().Scenes().DontDestroyOnLoad(Owner());
}

void Updater::Update() {
  if (_ticks) {
    if (_addedTicks) {
      _ticks->insert(_ticks->end(), _addedTicks->begin(), _addedTicks->end());
      _addedTicks->clear();
    }
    // Additions are applied first, so an add and a remove in the same frame leave it unregistered.
    RunPass(_ticks, _removedTicks, &ITick::Tick);
  }
  RunDelayedCalls();
}

void Updater::RunDelayedCalls() {
  if (!_delayedCalls || !_removedCalls) return;
  const engine::Time& time = GetTime();
  const float scaled = time.DeltaTime();
  const float unscaled = time.UnscaledDeltaTime();
  for (CallDelay& call : *_delayedCalls) {
    call.Delay -= call.IsUnscaled ? unscaled : scaled;
    if (call.Delay <= 0) _removedCalls->push_back(call);
  }
  // A firing callback may add or cancel delayed calls: every due call is already collected, and
  // each leaves the pending list just before it runs.
  try {
    for (std::size_t i = 0; i < _removedCalls->size(); ++i) {
      // A copy, so the call outlives whatever its callback does to the lists.
      const engine::Action due = (*_removedCalls)[i].Action;
      const std::uint64_t id = (*_removedCalls)[i].Id;
      auto pending = std::find_if(_delayedCalls->begin(), _delayedCalls->end(),
                                  [id](const CallDelay& call) { return call.Id == id; });
      if (pending != _delayedCalls->end()) _delayedCalls->erase(pending);
      if (due) due();
    }
  } catch (...) {
    // The calls not reached yet are still pending and come due again next frame.
    _removedCalls->clear();
    throw;
  }
  _removedCalls->clear();
}

void Updater::LateUpdate() { RunPass(_laterTicks, _removedLaterTicks, &ITickLater::TickLater); }

void Updater::FixedUpdate() { RunPass(_fixedTicks, _removedFixedTicks, &ITickFixed::TickFixed); }

}  // namespace org::vandrel::framework
