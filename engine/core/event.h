#pragma once
// Events call their subscribers synchronously, in subscription order. A subscriber may subscribe or
// unsubscribe anyone during a raise: one added then is first called by the next raise, one removed
// then is not called again, not even later in the same raise. A subscriber bound to an engine
// object that is gone is dropped.
//
// Only the owner raises: it keeps the Event private and hands out its Sink, which can only
// subscribe and unsubscribe. Subscribe returns a Connection; keep it in a ScopedConnection to end
// the subscription with its owner, or ignore it and leave by naming the callback.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <utility>

#include "engine/core/callback.h"
#include "engine/core/connection.h"

namespace engine {

template <class... Args>
class Event;

template <class... Args>
class Sink {
 public:
  explicit Sink(Event<Args...>& event) : _event(&event) {}
  Connection Subscribe(Callback<void(Args...)> callback) { return _event->Subscribe(std::move(callback)); }
  void Unsubscribe(const Callback<void(Args...)>& callback) { _event->Unsubscribe(callback); }

 private:
  Event<Args...>* _event;
};

template <class... Args>
class Event {
 public:
  using Listener = Callback<void(Args...)>;

  Event() = default;
  Event(Event&&) noexcept = default;
  Event& operator=(Event&&) noexcept = default;
  // Connections point at this event's own subscribers; a copy would share them.
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  Connection Subscribe(Listener callback) {
    if (!callback) return {};
    if (!_list) _list = std::make_shared<List>();
    return Connection(_list, _list->Add(std::move(callback)));
  }

  // Removes the earliest live subscription of `callback`.
  void Unsubscribe(const Listener& callback) {
    if (_list) _list->Remove(callback);
  }

  void Raise(Args... args) {
    if (!_list) return;
    // Held for the raise: a subscriber may destroy the event's owner.
    std::shared_ptr<List> list = _list;
    list->Raise(args...);
  }

  // For one-shot events (shutdown): raises, then lets go of everyone it called. One subscribed
  // meanwhile is called in a further round, up to a bound that stops a subscriber that always
  // subscribes again.
  void Drain(Args... args) {
    if (!_list) return;
    std::shared_ptr<List> list = _list;
    for (int round = 0; round < MAXIMUM_DRAIN_ROUNDS && list->HasLive(); ++round) list->RaiseAndDrop(args...);
  }

  bool HasSubscribers() const { return _list && _list->HasLive(); }
  void Clear() {
    if (_list) _list->Clear();
  }
  Sink<Args...> AsSink() { return Sink<Args...>(*this); }

 private:
  class List final : public detail::SubscriptionList {
   public:
    std::uint64_t Add(Listener callback) {
      if (_entries.size() >= _sweepAt) SweepExpired();
      const std::uint64_t id = _nextId++;
      _entries.push_back({std::move(callback), id, true});
      return id;
    }

    void Remove(const Listener& callback) {
      for (auto& entry : _entries) {
        if (entry.live && entry.callback == callback) {
          Kill(entry);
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
        Entry& entry = _entries[i];  // a deque keeps entries in place when subscribers add more
        if (!entry.live) continue;
        if (entry.callback.Expired()) {
          Kill(entry);
          continue;
        }
        entry.callback(args...);
      }
      --_raising;
      Compact();
    }

    void RaiseAndDrop(Args... args) {
      const std::uint64_t firstNewcomer = _nextId;
      Raise(args...);
      for (auto& entry : _entries)
        if (entry.live && entry.id < firstNewcomer) Kill(entry);
      Compact();
    }

    bool HasLive() const {
      return std::any_of(_entries.begin(), _entries.end(),
                         [](const Entry& entry) { return entry.live && !entry.callback.Expired(); });
    }

    void Clear() {
      for (auto& entry : _entries) Kill(entry);
      Compact();
    }

    void Disconnect(std::uint64_t id) override {
      if (Entry* entry = Find(id)) Kill(*entry);
      Compact();
    }
    bool IsConnected(std::uint64_t id) const override {
      const Entry* entry = Find(id);
      return entry && !entry->callback.Expired();
    }

   private:
    struct Entry {
      Listener callback;
      std::uint64_t id;
      bool live;
    };

    // Ids only grow and entries keep their order, so the list is sorted by id.
    const Entry* Find(std::uint64_t id) const {
      auto found = std::lower_bound(_entries.begin(), _entries.end(), id,
                                    [](const Entry& entry, std::uint64_t wanted) { return entry.id < wanted; });
      return found != _entries.end() && found->id == id && found->live ? &*found : nullptr;
    }
    Entry* Find(std::uint64_t id) { return const_cast<Entry*>(std::as_const(*this).Find(id)); }
    void Kill(Entry& entry) {
      entry.live = false;
      _hasDead = true;
    }
    // An event subscribed to often but raised rarely still lets go of the gone; the threshold
    // doubles with the live count, so sweeping stays cheap on average.
    void SweepExpired() {
      for (auto& entry : _entries)
        if (entry.live && entry.callback.Expired()) Kill(entry);
      Compact();
      _sweepAt = std::max<std::size_t>(MINIMUM_SWEEP, 2 * _entries.size());
    }
    void Compact() {
      if (_raising > 0 || !_hasDead) return;
      std::erase_if(_entries, [](const Entry& entry) { return !entry.live; });
      _hasDead = false;
    }

    static constexpr std::size_t MINIMUM_SWEEP = 16;

    std::deque<Entry> _entries;
    std::uint64_t _nextId = 1;
    std::size_t _sweepAt = MINIMUM_SWEEP;
    int _raising = 0;
    bool _hasDead = false;
  };

  static constexpr int MAXIMUM_DRAIN_ROUNDS = 16;

  std::shared_ptr<List> _list;
};

}  // namespace engine
