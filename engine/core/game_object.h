#pragma once
// Scene objects: a name, an active flag, a transform, components and children. An object owns its
// components and its children; a scene owns its root objects. Everyone else holds Handle<GameObject>.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_index.h"
#include "engine/core/component_type.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"

namespace engine {

class Engine;
class Scene;

class GameObject final : public Object {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject() override;

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  // The template this object was instantiated from, empty for objects built by hand.
  const std::string& TemplateName() const { return _templateName; }
  void SetTemplateName(std::string name) { _templateName = std::move(name); }

  bool ActiveSelf() const { return _activeSelf; }
  bool ActiveInHierarchy() const;
  // Takes effect at once: components of the objects that change state get OnEnable / OnDisable.
  void SetActive(bool active);
  // Marks this object and its children for destruction at the end of the frame.
  void Destroy();
  // Destroys the object after `delay` seconds of scaled time.
  void Destroy(float delay);
  bool IsDestroyRequested() const { return _destroyRequested; }

  Transform& GetTransform() { return _transform; }
  const Transform& GetTransform() const { return _transform; }
  Scene& GetScene() const { return *_scene; }
  Engine& GetEngine() const;

  GameObject* Parent() const { return _parent; }
  std::size_t ChildCount() const { return _children.size(); }
  GameObject& Child(std::size_t index) const { return *_children[index]; }
  // Null when no direct child has that name.
  GameObject* FindChild(std::string_view name) const;
  // A path of child names separated by '/', e.g. "Panel/Button".
  GameObject* Find(std::string_view path) const;
  std::size_t SiblingIndex() const;
  // "Root/Child/Grandchild", for logs.
  std::string Path() const;

  GameObject& CreateChild(std::string name);
  // Moves this object under `parent` (null: to its scene's roots). With `worldPositionStays` the
  // world position, rotation and scale are kept.
  void SetParent(GameObject* parent, bool worldPositionStays = true);

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *component;
    Attach(std::move(component), ComponentType::Of<T>());
    return added;
  }

  template <class T>
  T* GetComponent() const {
    ComponentIndex& index = Index();
    const ComponentIndex::QueryId query = index.QueryFor<T>();
    for (const auto& component : _components)
      if (!component->_destroyRequested && index.Matches(query, *component)) return ComponentIndex::As<T>(component.get());
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    ComponentIndex& index = Index();
    const ComponentIndex::QueryId query = index.QueryFor<T>();
    for (const auto& component : _components)
      if (!component->_destroyRequested && index.Matches(query, *component))
        found.push_back(ComponentIndex::As<T>(component.get()));
    return found;
  }
  // Calls `visit(T&)` for each of this object's components of type T in order, allocating
  // nothing; a visit that returns false ends the walk. Components added meanwhile are not visited.
  template <class T, class F>
  void ForEachComponent(F&& visit) const {
    ComponentIndex& index = Index();
    const ComponentIndex::QueryId query = index.QueryFor<T>();
    const std::size_t count = _components.size();
    for (std::size_t i = 0; i < count && i < _components.size(); ++i) {
      Component* component = _components[i].get();
      if (component->_destroyRequested || !index.Matches(query, *component)) continue;
      if constexpr (std::is_same_v<std::invoke_result_t<F&, T&>, bool>) {
        if (!visit(*ComponentIndex::As<T>(component))) return;
      } else {
        visit(*ComponentIndex::As<T>(component));
      }
    }
  }
  // This object first, then its parents.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const GameObject* object = this; object; object = object->_parent) {
      if (!includeInactive && !object->ActiveInHierarchy()) continue;
      if (T* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
  }
  // This object first, then its descendants depth-first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* found = GetComponent<T>()) return found;
    for (const auto& child : _children)
      if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive);
    return found;
  }

  std::size_t ComponentCount() const { return _components.size(); }
  Component& ComponentAt(std::size_t index) const { return *_components[index]; }

 private:
  friend class DestroyQueue;
  friend class Scene;

  template <class T>
  void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    ForEachComponent<T>([&found](T& component) { found.push_back(&component); });
    for (const auto& child : _children) child->CollectInChildren(found, includeInactive);
  }

  void Attach(std::unique_ptr<Component> component, const ComponentType& type);
  ComponentIndex& Index() const { return *_index; }
  void RemoveComponent(Component& component);
  // Brings every component of this subtree in line with its active state.
  void RefreshSubtree();
  std::unique_ptr<GameObject> DetachFromParent();
  void AdoptChild(std::unique_ptr<GameObject> child);
  void MoveToScene(Scene& scene);

  std::string _name;
  std::string _templateName;
  bool _activeSelf = true;
  bool _destroyRequested = false;
  Scene* _scene;
  // The engine's, kept at hand because every GetComponent reads it; scenes never change engine.
  ComponentIndex* _index;
  GameObject* _parent = nullptr;
  Transform _transform{*this};
  std::vector<std::unique_ptr<Component>> _components;
  std::vector<std::unique_ptr<GameObject>> _children;
};

}  // namespace engine
