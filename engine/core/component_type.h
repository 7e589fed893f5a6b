#pragma once
// What the registry learns of a component's class where it is added (AddComponent<T>, so T is the
// exact class): a key that names the class, and which per-frame hooks it overrides, so the frame
// calls only those.

#include <type_traits>

namespace engine {

class Component;

namespace detail {
// Only the address is used. Writable so that no linker folds two of them into one.
template <class T>
struct TypeTag {
  static inline char tag = 0;
};
}  // namespace detail

template <class T>
const void* TypeKey() {
  return &detail::TypeTag<T>::tag;
}

struct ComponentType {
  const void* key = nullptr;
  bool updates = true;
  bool lateUpdates = true;
  bool fixedUpdates = true;

  template <class T>
  static ComponentType Of();
};

template <class T>
ComponentType ComponentType::Of() {
  // `&T::Update` names Component's own hook exactly when T does not override it. A hook that T
  // redeclares out of reach (private) or overloads stays counted as overridden: calling is always
  // correct.
  using Hook = void (Component::*)();
  ComponentType type{.key = TypeKey<T>()};
  if constexpr (requires { &T::Update; }) type.updates = !std::is_same_v<decltype(&T::Update), Hook>;
  if constexpr (requires { &T::LateUpdate; }) type.lateUpdates = !std::is_same_v<decltype(&T::LateUpdate), Hook>;
  if constexpr (requires { &T::FixedUpdate; }) type.fixedUpdates = !std::is_same_v<decltype(&T::FixedUpdate), Hook>;
  return type;
}

}  // namespace engine
