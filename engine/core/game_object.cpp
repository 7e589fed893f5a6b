/*
 * Maintains the object tree: a parent owns its children, a scene owns its roots, and each object
 * owns its components. Moving an object passes that ownership from DetachFromParent to AdoptChild
 * or the scene's AdoptRoot. Whether an object is active depends on all its ancestors, so SetActive
 * and SetParent compare the effective state before and after, and call RefreshSubtree only when it
 * changed. Registration, refreshing and destruction go through the engine, which is reached by way
 * of the scene.
 */
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name)
    : _name(std::move(name)), _scene(&scene), _index(&scene.GetEngine()._registry.Index()) {}

GameObject::~GameObject() = default;

Engine& GameObject::GetEngine() const { return _scene->GetEngine(); }

bool GameObject::ActiveInHierarchy() const {
  for (const GameObject* object = this; object; object = object->_parent)
    if (!object->_activeSelf) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  const bool wasActive = ActiveInHierarchy();
  _activeSelf = active;
  // Under an inactive parent the effective state stays false either way, so only the flag changes
  // and no component is refreshed.
  if (ActiveInHierarchy() != wasActive) RefreshSubtree();
}

void GameObject::RefreshSubtree() {
  Engine& engine = GetEngine();
  // Index walks: a hook may add components or children while we go.
  for (std::size_t i = 0; i < _components.size(); ++i) engine.Refresh(*_components[i]);
  for (std::size_t i = 0; i < _children.size(); ++i) _children[i]->RefreshSubtree();
}

void GameObject::Destroy() { GetEngine().RequestDestroy(*this); }

void GameObject::Destroy(float delay) { GetEngine().DestroyAfter(*this, delay); }

// Takes the first match among direct children. One awaiting destruction is passed over, so a
// replacement with the same name is found at once.
GameObject* GameObject::FindChild(std::string_view name) const {
  for (const auto& child : _children)
    if (child->_name == name && !child->_destroyRequested) return child.get();
  return nullptr;
}

GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* current = this;
  std::size_t start = 0;
  // For "a/b" the first turn looks up "a" and sets start to 2, the second looks up "b" and breaks.
  // The <= admits a trailing slash, which then looks for a child with an empty name. A missing
  // part makes `current` null and ends the walk.
  while (current && start <= path.size()) {
    std::size_t end = path.find('/', start);
    std::string_view part = path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    current = current->FindChild(part);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return const_cast<GameObject*>(current == this ? nullptr : current);
}

std::size_t GameObject::SiblingIndex() const {
  if (_parent) {
    for (std::size_t i = 0; i < _parent->_children.size(); ++i)
      if (_parent->_children[i].get() == this) return i;
  } else {
    for (std::size_t i = 0; i < _scene->RootCount(); ++i)
      if (&_scene->Root(i) == this) return i;
  }
  // Also the answer when the object is not found in its list, so 0 alone does not prove it is
  // first.
  return 0;
}

std::string GameObject::Path() const { return _parent ? _parent->Path() + "/" + _name : _name; }

GameObject& GameObject::CreateChild(std::string name) {
  auto child = std::make_unique<GameObject>(*_scene, std::move(name));
  // The reference stays good after the move below: only the pointer changes hands, the object
  // stays where it is.
  GameObject& created = *child;
  AdoptChild(std::move(child));
  return created;
}

void GameObject::Attach(std::unique_ptr<Component> component, const ComponentType& type) {
  Component& attached = *component;
  // Owner and list entry are set before Register and Refresh, so code run by these can already
  // reach the object from its component.
  attached._owner = this;
  _components.push_back(std::move(component));
  Engine& engine = GetEngine();
  engine.Register(attached, type);
  engine.Refresh(attached);
}

void GameObject::RemoveComponent(Component& component) {
  auto found = std::find_if(_components.begin(), _components.end(),
                            [&component](const auto& owned) { return owned.get() == &component; });
  // Erasing destroys the component, so the caller's reference is dead afterwards. A component this
  // object does not own is left alone.
  if (found != _components.end()) _components.erase(found);
}

// The result is the object's only owner: dropping it deletes the object and its whole subtree.
// `_scene` is left as it was, and SetParent relies on that when it makes the object a root.
std::unique_ptr<GameObject> GameObject::DetachFromParent() {
  if (!_parent) return _scene->DetachRoot(*this);
  auto& siblings = _parent->_children;
  auto found = std::find_if(siblings.begin(), siblings.end(), [this](const auto& child) { return child.get() == this; });
  // Moved out before the erase, which would otherwise destroy this object in the middle of its own
  // method.
  std::unique_ptr<GameObject> owned = std::move(*found);
  siblings.erase(found);
  _parent = nullptr;
  return owned;
}

void GameObject::AdoptChild(std::unique_ptr<GameObject> child) {
  child->_parent = this;
  // Descendants keep their own scene pointers, so a change of scene has to walk the whole subtree.
  if (child->_scene != _scene) child->MoveToScene(*_scene);
  _children.push_back(std::move(child));
}

void GameObject::MoveToScene(Scene& scene) {
  _scene = &scene;
  for (auto& child : _children) child->MoveToScene(scene);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == _parent) return;
  // Starting at the new parent itself also catches an object being made its own parent. A cycle
  // would leave the subtree owning itself and make every upward walk endless.
  for (GameObject* ancestor = parent; ancestor; ancestor = ancestor->_parent) {
    if (ancestor == this) {
      GetEngine().Log().Error("GameObject.SetParent: " + Path() + " cannot become a child of its own descendant");
      return;
    }
  }
  // World values depend on the present ancestors, so they are read before detaching.
  const Vector3 position = _transform.Position();
  const Quaternion rotation = _transform.Rotation();
  const Vector3 scale = _transform.LossyScale();
  const bool wasActive = ActiveInHierarchy();

  std::unique_ptr<GameObject> self = DetachFromParent();
  if (parent) {
    parent->AdoptChild(std::move(self));
  } else {
    _scene->AdoptRoot(std::move(self));
  }

  if (worldPositionStays) {
    _transform.SetPosition(position);
    _transform.SetRotation(rotation);
    // The local scale is the world scale divided by the new parent's: 6 under a parent of 2
    // becomes 3. On an axis where the parent's scale is 0 no local value could restore it, so the
    // world value is used undivided.
    const Vector3 parentScale = _parent ? _parent->_transform.LossyScale() : Vector3::One();
    auto divide = [](float value, float by) { return by == 0 ? value : value / by; };
    _transform.SetLocalScale({divide(scale.x, parentScale.x), divide(scale.y, parentScale.y), divide(scale.z, parentScale.z)});
  }
  // Comes last, so hooks run by the refresh see the new parent and the final transform.
  if (ActiveInHierarchy() != wasActive) RefreshSubtree();
}

}  // namespace engine
