/*
 * Collects destroy requests and frees them in Flush, which first moves due timed requests into the
 * object queue, then works through components and objects in rounds. Hooks run through the guard
 * while their target still exists; unregistering and releasing handles come after. The flags
 * _destroyRequested, _enabledNotified and _awakened, shared with the registry, decide which hooks
 * a target still gets.
 */
#include "engine/core/destroy_queue.h"

#include <memory>

#include "engine/core/component_registry.h"
#include "engine/core/exception_guard.h"
#include "engine/core/game_object.h"

namespace engine {

void DestroyQueue::Request(GameObject& object) {
  // The flag keeps an object from being queued twice, also when DestroyNow has already marked it.
  if (object._destroyRequested) return;
  object._destroyRequested = true;
  _objects.emplace_back(&object);
}

void DestroyQueue::Request(Component& component) {
  if (component._destroyRequested) return;
  component._destroyRequested = true;
  _components.emplace_back(&component);
}

void DestroyQueue::RequestAt(GameObject& object, double dueTime) { _timed.push_back({Handle<GameObject>(&object), dueTime}); }

void DestroyQueue::Flush(double now) {
  for (auto it = _timed.begin(); it != _timed.end();) {
    if (!it->object) {
      it = _timed.erase(it);
    } else if (it->dueTime <= now) {
      // Freed by the rounds below in this same call: with a due time of 12.0, a flush at 11.98
      // keeps the entry and one at 12.01 queues it.
      Request(*it->object);
      it = _timed.erase(it);
    } else {
      ++it;
    }
  }
  // OnDestroy may destroy more; a few rounds settle any sane chain.
  for (int round = 0; round < 16 && (!_objects.empty() || !_components.empty()); ++round) {
    // Each batch takes the spare buffer and hands it back emptied, so requests made from the
    // next frame on reuse its capacity.
    std::vector<Handle<Component>> components = std::move(_spareComponents);
    components.swap(_components);
    for (const auto& component : components)
      if (component) DestroyNow(*component);
    components.clear();
    _spareComponents = std::move(components);
    std::vector<Handle<GameObject>> objects = std::move(_spareObjects);
    // Taken after the components are done, so an object their hooks request goes in this round,
    // while a component requested by an object's hook waits for the next.
    objects.swap(_objects);
    // With a parent queued ahead of its child, freeing the parent has already turned the child's
    // handle null.
    for (const auto& object : objects)
      if (object) DestroyNow(*object);
    objects.clear();
    _spareObjects = std::move(objects);
  }
}

void DestroyQueue::NotifyDisabled(GameObject& object) {
  for (std::size_t i = 0; i < object._components.size(); ++i) {
    Component& component = *object._components[i];
    component.StopAllRoutines();
    if (!component._enabledNotified) continue;
    component._enabledNotified = false;
    _guard.Run(&component, "OnDisable", [&component] { component.OnDisable(); });
  }
  for (std::size_t i = 0; i < object._children.size(); ++i) NotifyDisabled(*object._children[i]);
}

void DestroyQueue::NotifyDestroyed(GameObject& object) {
  for (std::size_t i = 0; i < object._children.size(); ++i) NotifyDestroyed(*object._children[i]);
  for (std::size_t i = 0; i < object._components.size(); ++i) {
    Component& component = *object._components[i];
    // From here on finds pass the component over and Refresh can no longer enable it.
    component._destroyRequested = true;
    if (component._awakened) _guard.Run(&component, "OnDestroy", [&component] { component.OnDestroy(); });
  }
}

void DestroyQueue::ReleaseSubtree(GameObject& object) {
  for (std::size_t i = 0; i < object.ChildCount(); ++i) ReleaseSubtree(object.Child(i));
  for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
    Component& component = object.ComponentAt(i);
    component.CancelInvoke();
    component.StopAllRoutines();
    _registry.Unregister(component);
    component.ReleaseHandles();
  }
  object.ReleaseHandles();
}

void DestroyQueue::DestroyNow(GameObject& object) {
  // Each step covers the whole subtree before the next begins, so an OnDestroy hook can still
  // reach its relatives through their handles.
  object._destroyRequested = true;
  NotifyDisabled(object);
  NotifyDestroyed(object);
  ReleaseSubtree(object);
  // Freed here: the unique_ptr leaves the parent's or the scene's list.
  std::unique_ptr<GameObject> owned = object.DetachFromParent();
}

void DestroyQueue::DestroyNow(Component& component) {
  component._destroyRequested = true;
  if (component._enabledNotified) {
    component._enabledNotified = false;
    _guard.Run(&component, "OnDisable", [&component] { component.OnDisable(); });
  }
  if (component._awakened) _guard.Run(&component, "OnDestroy", [&component] { component.OnDestroy(); });
  component.CancelInvoke();
  component.StopAllRoutines();
  _registry.Unregister(component);
  component.ReleaseHandles();
  component.Owner().RemoveComponent(component);
}

}  // namespace engine
