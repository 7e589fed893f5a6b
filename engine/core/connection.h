#pragma once
// Connections name one subscription to an event. A plain Connection does nothing when dropped, so
// a caller that leaves by naming its callback may ignore it; a ScopedConnection ends the
// subscription with its owner. Both are safe to use after the event is gone.

#include <cstdint>
#include <memory>
#include <utility>

namespace engine {

namespace detail {
// What an event's subscriber list shows to connections, whatever the event's arguments.
class SubscriptionList {
 public:
  virtual ~SubscriptionList() = default;
  virtual void Disconnect(std::uint64_t id) = 0;
  virtual bool IsConnected(std::uint64_t id) const = 0;
};
}  // namespace detail

class Connection {
 public:
  Connection() = default;
  Connection(std::weak_ptr<detail::SubscriptionList> list, std::uint64_t id) : _list(std::move(list)), _id(id) {}

  // Ends the subscription; nothing happens when it already ended or the event is gone.
  void Disconnect() const {
    if (auto list = _list.lock()) list->Disconnect(_id);
  }
  bool Connected() const {
    auto list = _list.lock();
    return list && list->IsConnected(_id);
  }

 private:
  std::weak_ptr<detail::SubscriptionList> _list;
  std::uint64_t _id = 0;
};

// Keep one as a member beside a lambda that captures `this`: the subscription ends with the member.
class ScopedConnection {
 public:
  ScopedConnection() = default;
  ScopedConnection(Connection connection) : _connection(std::move(connection)) {}
  ScopedConnection(ScopedConnection&& other) noexcept : _connection(other.Release()) {}
  ScopedConnection& operator=(ScopedConnection&& other) noexcept {
    if (this != &other) Reset(other.Release());
    return *this;
  }
  ScopedConnection& operator=(Connection connection) {
    Reset(std::move(connection));
    return *this;
  }
  ScopedConnection(const ScopedConnection&) = delete;
  ScopedConnection& operator=(const ScopedConnection&) = delete;
  ~ScopedConnection() { _connection.Disconnect(); }

  void Disconnect() { Reset(Connection()); }
  bool Connected() const { return _connection.Connected(); }
  // Gives the subscription up without ending it.
  Connection Release() { return std::exchange(_connection, Connection()); }

 private:
  void Reset(Connection next) {
    _connection.Disconnect();
    _connection = std::move(next);
  }

  Connection _connection;
};

}  // namespace engine
