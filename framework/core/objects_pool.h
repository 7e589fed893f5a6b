#pragma once
// A pool of reusable scene objects made from one template. Items are the T component on each
// instance; idle items are kept inactive, oldest first, and handed out in that order. The pool keeps
// only idle items: it tracks nothing it handed out and has no upper bound. It destroys items only
// when asked to (DestroyIdle), for an owner that goes away before the items' parent or scene.
//
//   auto pool = ObjectsPool<TapMark>::NewInstance(5, "TapMark", &marksParent);
//   TapMark* mark = pool.Pop();  ... pool.Push(mark);

#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "framework/core/log.h"

template <class T>
class ObjectsPool {
 public:
  // An empty pool with no template; Pop() on it reports and returns null.
  ObjectsPool() = default;

  // `prefab` names a template registered with the engine; items are made under `parent` (the active
  // scene's roots when null). Makes `capacity` idle items at once.
  static ObjectsPool NewInstance(int capacity, std::string prefab, engine::GameObject* parent) {
    ObjectsPool pool;
    pool._prefab = std::move(prefab);
    pool._parent = parent;
    if (capacity > 0) pool._list.reserve(static_cast<std::size_t>(capacity));
    for (int i = 0; i < capacity; ++i) pool.Push(pool.Create());
    return pool;
  }

  // The same with items made at the top level of `scene`, which must outlive the pool: keep the
  // pool in a component of that scene.
  static ObjectsPool NewInstance(int capacity, std::string prefab, engine::Scene& scene) {
    ObjectsPool pool;
    pool._prefab = std::move(prefab);
    pool._scene = &scene;
    if (capacity > 0) pool._list.reserve(static_cast<std::size_t>(capacity));
    for (int i = 0; i < capacity; ++i) pool.Push(pool.Create());
    return pool;
  }

  // The idle item pushed longest ago, or a new one when none is idle; active. Null only when the
  // template cannot make one (reported).
  T* Pop() {
    T* item = nullptr;
    // Idle items destroyed by someone else since are dropped on the way.
    while (!item && !_list.empty()) {
      item = _list.front().Get();
      _list.erase(_list.begin());
    }
    if (!item) item = Create();
    if (item) item->Owner().SetActive(true);
    return item;
  }

  // Takes an item back: deactivated and appended. Pushing an item twice makes it idle twice.
  void Push(T* obj) {
    if (!obj) return;
    obj->Owner().SetActive(false);
    _list.emplace_back(obj);
  }

  std::size_t IdleCount() const { return _list.size(); }
  // Room for `count` idle items, so taking back the first ones allocates nothing.
  void Reserve(std::size_t count) { _list.reserve(count); }

  // Destroys every idle item (at the end of the frame, as any destroy) and forgets them.
  void DestroyIdle() {
    for (const engine::Handle<T>& item : _list)
      if (item) item->Owner().Destroy();
    _list.clear();
  }

 private:
  T* Create() {
    if (!engine::Engine::HasCurrent()) return nullptr;
    engine::Templates& templates = engine::Engine::Current().GetTemplates();
    engine::GameObject* object = _scene ? templates.Instantiate(_prefab, *_scene) : templates.Instantiate(_prefab, _parent.Get());
    if (!object) return nullptr;  // the unknown template was reported by the engine
    T* item = object->GetComponent<T>();
    if (!item) {
      org::vandrel::framework::Log::E("ObjectsPool.Create", "template '" + _prefab + "' has no pooled component");
      object->Destroy();
    }
    return item;
  }

  std::vector<engine::Handle<T>> _list;
  std::string _prefab;
  engine::Handle<engine::GameObject> _parent;
  engine::Scene* _scene = nullptr;  // not owned; when set, items go to its top level instead of under _parent
};
