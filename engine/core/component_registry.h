#pragma once
// Every live component of the run, in creation order and indexed by type (component_index.h), and
// the state changes that follow from its object's active flag and its own enabled flag (Awake,
// OnEnable, OnDisable). The frame runner walks its lists; Find*OfType reads the index.

#include <cstddef>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_index.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace engine {

class ExceptionGuard;

class ComponentRegistry {
 public:
  explicit ComponentRegistry(ExceptionGuard& guard) : _guard(guard) {}
  ComponentRegistry(const ComponentRegistry&) = delete;
  ComponentRegistry& operator=(const ComponentRegistry&) = delete;

  void Register(Component& component, const ComponentType& type) { _index.Add(component, type); }
  // The slots turn null; CloseHoles() removes them once no pass walks the lists.
  void Unregister(Component& component) { _index.Remove(component); }
  void CloseHoles() { _index.Compact(); }

  // Brings the component in line with its state: Awake on the first activation, then OnEnable or
  // OnDisable when its wanted state changed. Held back while a lifecycle batch is open.
  void Refresh(Component& component);
  void SuspendLifecycle() { ++_suspendDepth; }
  // Closing the outermost batch runs the held-back refreshes in the order they came.
  void ResumeLifecycle();

  // Slots may be null (freed this frame); a pass that must not see newcomers reads Size() once.
  std::size_t Size() const { return _index.All().Size(); }
  Component* At(std::size_t index) const { return _index.All().At(index); }
  const CreationList& Overriding(FrameHook hook) const { return _index.Overriding(hook); }
  // Finding is const to callers; the index it fills on first use is a cache.
  ComponentIndex& Index() const { return _index; }

  // Calls `visit(T&)` for each match in creation order, allocating nothing; a visit that returns
  // false ends the walk. A component destroyed or deactivated by an earlier call is passed over;
  // one added during the walk is not visited.
  template <class T, class F>
  void ForEach(bool includeInactive, F&& visit) const {
    const CreationList& matching = _index.Matching(_index.QueryFor<T>());
    const std::size_t count = matching.Size();
    for (std::size_t i = 0; i < count; ++i) {
      Component* component = matching.At(i);
      if (!Findable(component, includeInactive)) continue;
      if constexpr (std::is_same_v<std::invoke_result_t<F&, T&>, bool>) {
        if (!visit(*ComponentIndex::As<T>(component))) return;
      } else {
        visit(*ComponentIndex::As<T>(component));
      }
    }
  }
  template <class T>
  std::vector<T*> FindAll(bool includeInactive) const {
    std::vector<T*> found;
    ForEach<T>(includeInactive, [&found](T& match) { found.push_back(&match); });
    return found;
  }
  template <class T>
  T* FindFirst(bool includeInactive) const {
    const CreationList& matching = _index.Matching(_index.QueryFor<T>());
    for (std::size_t i = 0; i < matching.Size(); ++i)
      if (Component* component = matching.At(i); Findable(component, includeInactive))
        return ComponentIndex::As<T>(component);
    return nullptr;
  }

 private:
  static bool Findable(const Component* component, bool includeInactive) {
    return component && !component->_destroyRequested && (includeInactive || component->Owner().ActiveInHierarchy());
  }

  ExceptionGuard& _guard;
  mutable ComponentIndex _index;
  int _suspendDepth = 0;
  std::vector<Handle<Component>> _pendingRefresh;
};

}  // namespace engine
