/*
 * Keeps a scene's root objects in an owning list, and hands a whole tree to another scene by
 * pairing DetachRoot with AdoptRoot.
 */
#include "engine/core/scene.h"

#include <algorithm>

namespace engine {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : _engine(&engine), _name(std::move(name)), _buildIndex(buildIndex) {}

Scene::~Scene() = default;

GameObject& Scene::CreateObject(std::string name) {
  auto object = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& created = *object;
  _roots.push_back(std::move(object));
  return created;
}

GameObject* Scene::FindRoot(const std::string& name) const {
  // Skips objects already due for destruction, so a replacement with the same name is found.
  for (const auto& root : _roots)
    if (root->Name() == name && !root->IsDestroyRequested()) return root.get();
  return nullptr;
}

std::unique_ptr<GameObject> Scene::DetachRoot(GameObject& root) {
  auto found = std::find_if(_roots.begin(), _roots.end(), [&root](const auto& owned) { return owned.get() == &root; });
  // A child object or another scene's root is not in the list; nothing changes then.
  if (found == _roots.end()) return nullptr;
  // Ownership moves out before the erase, which would otherwise destroy the object.
  std::unique_ptr<GameObject> owned = std::move(*found);
  _roots.erase(found);
  return owned;
}

void Scene::AdoptRoot(std::unique_ptr<GameObject> root) {
  // A detached root still refers to its old scene until this call.
  if (&root->GetScene() != this) root->MoveToScene(*this);
  root->_parent = nullptr;
  _roots.push_back(std::move(root));
}

}  // namespace engine
