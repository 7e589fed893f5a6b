#pragma once
// Every live component of the run, in creation order, and the state changes that follow from its
// object's active flag and its own enabled flag (Awake, OnEnable, OnDisable). The frame runner
// walks this list; Find*OfType searches it.

#include <cstddef>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace engine {

class ExceptionGuard;

class ComponentRegistry {
 public:
  explicit ComponentRegistry(ExceptionGuard& guard) : _guard(guard) {}
  ComponentRegistry(const ComponentRegistry&) = delete;
  ComponentRegistry& operator=(const ComponentRegistry&) = delete;

  void Register(Component& component);
  // The slot turns null; CloseHoles() removes it once no pass walks the list.
  void Unregister(Component& component);
  void CloseHoles();

  // Brings the component in line with its state: Awake on the first activation, then OnEnable or
  // OnDisable when its wanted state changed. Held back while a lifecycle batch is open.
  void Refresh(Component& component);
  void SuspendLifecycle() { ++_suspendDepth; }
  // Closing the outermost batch runs the held-back refreshes in the order they came.
  void ResumeLifecycle();

  // Slots may be null (freed this frame); a pass that must not see newcomers reads Size() once.
  std::size_t Size() const { return _components.size(); }
  Component* At(std::size_t index) const { return _components[index]; }

  template <class T>
  std::vector<T*> FindAll(bool includeInactive) const {
    std::vector<T*> found;
    for (Component* component : _components)
      if (auto* match = Findable<T>(component, includeInactive)) found.push_back(match);
    return found;
  }
  template <class T>
  T* FindFirst(bool includeInactive) const {
    for (Component* component : _components)
      if (auto* match = Findable<T>(component, includeInactive)) return match;
    return nullptr;
  }

 private:
  template <class T>
  static T* Findable(Component* component, bool includeInactive) {
    if (!component || component->_destroyRequested) return nullptr;
    auto* match = dynamic_cast<T*>(component);
    if (!match || (!includeInactive && !component->Owner().ActiveInHierarchy())) return nullptr;
    return match;
  }

  ExceptionGuard& _guard;
  std::vector<Component*> _components;  // every live component, in creation order; null once freed
  bool _hasHoles = false;
  int _suspendDepth = 0;
  std::vector<Handle<Component>> _pendingRefresh;
};

}  // namespace engine
