#pragma once
// Callbacks with identity: two callbacks bound to the same target and the same member function
// compare equal, so a delayed call can be cancelled and an event left by naming the callback again.
// A callback bound to an engine object (a component) does nothing once that object is destroyed,
// and says so through Expired(), so the event holding it can let it go. Nor does it equal a
// callback to a live object that now sits at the gone one's address: otherwise leaving an event or
// cancelling a delayed call could take away the gone object's entry instead, and the game would
// turn on where the allocator placed things.
//
// A bound member call is held inline (target, member pointer and the target's handle): binding,
// copying and calling it allocate nothing, so callbacks re-made every frame cost no heap. Any other
// function object is kept once on the heap and shared by the callback's copies.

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
    if (!method) return callback;
    callback._identity.target = target;
    static_assert(sizeof(M) <= sizeof(callback._identity.method), "member pointer too large");
    std::memcpy(callback._identity.method, &method, sizeof(M));
    callback._identity.type = TypeTag<M>();
    callback._invoke = &CallMember<T, M>;
    if constexpr (std::is_base_of_v<Object, T>) {
      callback._watched = Handle<const Object>(target);
      callback._watchesTarget = true;
    }
    return callback;
  }

  // Wrap any function object. It equals only its own copies.
  template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Callback> && std::is_invocable_r_v<R, std::decay_t<F>&, Args...>)
  Callback(F&& function) {
    if (IsNull(function)) return;
    auto held = std::make_shared<HeldFunction<std::decay_t<F>>>(std::forward<F>(function));
    _identity.token = held.get();
    _held = std::move(held);
    _invoke = &CallHeld;
  }

  explicit operator bool() const { return _invoke != nullptr; }
  // True once the engine object it was bound to is destroyed: it will never do anything again.
  bool Expired() const { return _watchesTarget && !_watched; }

  R operator()(Args... args) const {
    if (!_invoke) return R();
    return _invoke(*this, std::forward<Args>(args)...);
  }

  friend bool operator==(const Callback& a, const Callback& b) {
    if (!a._invoke || !b._invoke) return !a._invoke && !b._invoke;
    return a._identity == b._identity && a._watched == b._watched;
  }

 private:
  using Invoke = R (*)(const Callback&, Args...);

  struct Held {
    virtual ~Held() = default;
    virtual R Call(Args... args) = 0;
  };
  template <class F>
  struct HeldFunction final : Held {
    template <class G>
    explicit HeldFunction(G&& from) : function(std::forward<G>(from)) {}
    R Call(Args... args) override {
      if constexpr (std::is_void_v<R>) std::invoke(function, std::forward<Args>(args)...);
      else return std::invoke(function, std::forward<Args>(args)...);
    }
    F function;
  };

  template <class T>
  struct IsStdFunction : std::false_type {};
  template <class S>
  struct IsStdFunction<std::function<S>> : std::true_type {};

  // An empty std::function or a null function pointer makes an empty callback, as it always did.
  template <class F>
  static bool IsNull(const F& function) {
    using D = std::decay_t<F>;
    if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D>) return function == nullptr;
    else if constexpr (IsStdFunction<D>::value) return !function;
    else return false;
  }

  template <class T, class M>
  static R CallMember(const Callback& self, Args... args) {
    if constexpr (std::is_base_of_v<Object, T>) {
      if (!self._watched) return R();
    }
    M method;
    std::memcpy(&method, self._identity.method, sizeof(M));
    T* target = static_cast<T*>(const_cast<void*>(self._identity.target));
    return (target->*method)(std::forward<Args>(args)...);
  }

  static R CallHeld(const Callback& self, Args... args) { return self._held->Call(std::forward<Args>(args)...); }

  template <class M>
  static const void* TypeTag() {
    static const char tag = 0;
    return &tag;
  }

  struct Identity {
    const void* target = nullptr;
    const void* type = nullptr;
    alignas(void*) unsigned char method[2 * sizeof(void*)] = {};
    const void* token = nullptr;  // the held function object, shared by copies

    friend bool operator==(const Identity& a, const Identity& b) {
      if (a.token || b.token) return a.token == b.token;
      return a.target == b.target && a.type == b.type && std::memcmp(a.method, b.method, sizeof(a.method)) == 0;
    }
  };

  Invoke _invoke = nullptr;
  Identity _identity;
  std::shared_ptr<Held> _held;
  Handle<const Object> _watched;
  bool _watchesTarget = false;
};

using Action = Callback<void()>;

}  // namespace engine
