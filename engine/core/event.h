#pragma once
// Events call their subscribers synchronously, in subscription order. A subscriber may subscribe or
// unsubscribe anyone during a raise: one added then is first called by the next raise, one removed
// then is not called again, not even later in the same raise.
//
// Only the owner raises: it keeps the Event private and hands out its Sink, which can only
// subscribe and unsubscribe.

#include <cstddef>
#include <deque>

#include "engine/core/callback.h"

namespace engine {

template <class... Args>
class Event;

template <class... Args>
class Sink {
 public:
  explicit Sink(Event<Args...>& event) : _event(&event) {}
  void Subscribe(Callback<void(Args...)> callback) { _event->Subscribe(std::move(callback)); }
  void Unsubscribe(const Callback<void(Args...)>& callback) { _event->Unsubscribe(callback); }

 private:
  Event<Args...>* _event;
};

template <class... Args>
class Event {
 public:
  using Listener = Callback<void(Args...)>;

  void Subscribe(Listener callback) {
    if (!callback) return;
    _entries.push_back({std::move(callback), true});
  }

  // Removes the earliest live subscription of `callback`.
  void Unsubscribe(const Listener& callback) {
    for (auto& entry : _entries) {
      if (entry.live && entry.callback == callback) {
        entry.live = false;
        _hasDead = true;
        break;
      }
    }
    Compact();
  }

  void Raise(Args... args) {
    ++_raising;
    // Index walk with the length fixed at the start: additions during the raise wait for the next.
    const std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (!_entries[i].live) continue;
      _entries[i].callback(args...);  // a deque keeps entries in place when subscribers add more
    }
    --_raising;
    Compact();
  }

  bool HasSubscribers() const {
    for (const auto& entry : _entries)
      if (entry.live) return true;
    return false;
  }
  void Clear() {
    for (auto& entry : _entries) entry.live = false;
    _hasDead = true;
    Compact();
  }
  Sink<Args...> AsSink() { return Sink<Args...>(*this); }

 private:
  struct Entry {
    Listener callback;
    bool live;
  };

  void Compact() {
    if (_raising > 0 || !_hasDead) return;
    std::erase_if(_entries, [](const Entry& entry) { return !entry.live; });
    _hasDead = false;
  }

  std::deque<Entry> _entries;
  int _raising = 0;
  bool _hasDead = false;
};

}  // namespace engine
