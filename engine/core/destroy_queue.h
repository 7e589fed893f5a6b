#pragma once
// Deferred destruction: Destroy() marks and queues, the end of the frame frees. Freeing an object
// runs OnDisable, then OnDestroy children first, and only then turns every handle to it null.

#include <vector>

#include "engine/core/handle.h"

namespace engine {

class Component;
class ComponentRegistry;
class ExceptionGuard;
class GameObject;

class DestroyQueue {
 public:
  DestroyQueue(ComponentRegistry& registry, ExceptionGuard& guard) : _registry(registry), _guard(guard) {}
  DestroyQueue(const DestroyQueue&) = delete;
  DestroyQueue& operator=(const DestroyQueue&) = delete;

  void Request(GameObject& object);
  void Request(Component& component);
  // Queued when scaled time reaches `dueTime`; an object that is gone by then is forgotten.
  void RequestAt(GameObject& object, double dueTime);

  // Queues the timed requests that are due, then frees everything queued.
  void Flush(double now);

  // Frees at once.
  void DestroyNow(GameObject& object);
  void DestroyNow(Component& component);

 private:
  void NotifyDisabled(GameObject& object);
  void NotifyDestroyed(GameObject& object);
  void ReleaseSubtree(GameObject& object);

  ComponentRegistry& _registry;
  ExceptionGuard& _guard;
  std::vector<Handle<GameObject>> _objects;
  std::vector<Handle<Component>> _components;
  std::vector<Handle<GameObject>> _spareObjects;  // emptied buffers, kept for their capacity
  std::vector<Handle<Component>> _spareComponents;
  struct TimedDestroy {
    Handle<GameObject> object;
    double dueTime;
  };
  std::vector<TimedDestroy> _timed;
};

}  // namespace engine
