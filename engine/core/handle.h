#pragma once
// Weak handles to engine objects. An object shares a small anchor with every handle to it; when the
// object is destroyed the anchor is cleared, so every handle reads as null from then on and
// nothing dangles.

#include <memory>
#include <type_traits>

namespace engine {

class Object;

namespace detail {
struct Anchor {
  Object* target = nullptr;
};
}  // namespace detail

// Base of everything a handle may point to (scene objects and components).
class Object {
 public:
  Object() : _anchor(std::make_shared<detail::Anchor>(detail::Anchor{this})) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { _anchor->target = nullptr; }

  const std::shared_ptr<detail::Anchor>& Anchor() const { return _anchor; }
  // Turns every handle to this object null; the engine calls it just before freeing the object.
  void ReleaseHandles() { _anchor->target = nullptr; }

 private:
  std::shared_ptr<detail::Anchor> _anchor;
};

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) {
    if (target) _anchor = static_cast<const Object*>(target)->Anchor();
  }
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Handle(const Handle<U>& other) : Handle(other.Get()) {}

  // Null once the object is destroyed.
  T* Get() const { return _anchor && _anchor->target ? static_cast<T*>(_anchor->target) : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }

  friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Handle& a, std::nullptr_t) { return a.Get() == nullptr; }

 private:
  std::shared_ptr<detail::Anchor> _anchor;
};

}  // namespace engine
