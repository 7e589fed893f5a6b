#pragma once
// Callbacks with identity: two callbacks bound to the same target and the same member function
// compare equal, so a delayed call can be cancelled and an event left by naming the callback again.
// A callback bound to an engine object (a component) does nothing once that object is destroyed,
// and says so through Expired(), so the event holding it can let it go.

#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/handle.h"

namespace engine {

template <class Signature>
class Callback;

template <class R, class... Args>
class Callback<R(Args...)> {
 public:
  Callback() = default;
  Callback(std::nullptr_t) {}

  // Bind a member function. An engine object target is held weakly; any other target must outlive
  // the callback (services that live for the whole run).
  template <class T, class M>
    requires std::is_member_function_pointer_v<M>
  static Callback Bind(T* target, M method) {
    Callback callback;
    callback._identity.target = target;
    static_assert(sizeof(M) <= sizeof(callback._identity.method), "member pointer too large");
    std::memcpy(callback._identity.method, &method, sizeof(M));
    callback._identity.type = TypeTag<M>();
    if constexpr (std::is_base_of_v<Object, T>) {
      Handle<T> weak(target);
      callback._watched = Handle<const Object>(target);
      callback._watchesTarget = true;
      callback._function = [weak, method](Args... args) -> R {
        T* alive = weak.Get();
        if (!alive) return R();
        return (alive->*method)(std::forward<Args>(args)...);
      };
    } else {
      callback._function = [target, method](Args... args) -> R {
        return (target->*method)(std::forward<Args>(args)...);
      };
    }
    return callback;
  }

  // Wrap any function object. It equals only its own copies.
  template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Callback> && std::is_invocable_r_v<R, F&, Args...>)
  Callback(F&& function) : _function(std::forward<F>(function)) {
    _identity.token = std::make_shared<char>(0);
  }

  explicit operator bool() const { return static_cast<bool>(_function); }
  // True once the engine object it was bound to is destroyed: it will never do anything again.
  bool Expired() const { return _watchesTarget && !_watched; }

  R operator()(Args... args) const {
    if (!_function) return R();
    return _function(std::forward<Args>(args)...);
  }

  friend bool operator==(const Callback& a, const Callback& b) {
    if (!a._function || !b._function) return !a._function && !b._function;
    return a._identity == b._identity;
  }

 private:
  template <class M>
  static const void* TypeTag() {
    static const char tag = 0;
    return &tag;
  }

  struct Identity {
    const void* target = nullptr;
    const void* type = nullptr;
    alignas(void*) unsigned char method[2 * sizeof(void*)] = {};
    std::shared_ptr<char> token;

    friend bool operator==(const Identity& a, const Identity& b) {
      if (a.token || b.token) return a.token == b.token;
      return a.target == b.target && a.type == b.type && std::memcmp(a.method, b.method, sizeof(a.method)) == 0;
    }
  };

  std::function<R(Args...)> _function;
  Identity _identity;
  Handle<const Object> _watched;
  bool _watchesTarget = false;
};

using Action = Callback<void()>;

}  // namespace engine
