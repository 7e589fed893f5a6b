#pragma once
// A scene owns its root objects (and through them every object in it). Scenes are made by the
// scene manager, from the builders registered under their names.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"

namespace engine {

class Engine;

class Scene {
 public:
  Scene(Engine& engine, std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return _name; }
  // Position in the scene list, -1 for scenes made at run time.
  int BuildIndex() const { return _buildIndex; }
  bool IsLoaded() const { return _loaded; }
  Engine& GetEngine() const { return *_engine; }

  GameObject& CreateObject(std::string name);
  std::size_t RootCount() const { return _roots.size(); }
  GameObject& Root(std::size_t index) const { return *_roots[index]; }
  // Null when no root object has that name.
  GameObject* FindRoot(const std::string& name) const;

  template <class T>
  std::vector<T*> FindComponents(bool includeInactive = false) const {
    std::vector<T*> found;
    for (const auto& root : _roots)
      for (T* component : root->GetComponentsInChildren<T>(includeInactive)) found.push_back(component);
    return found;
  }
  template <class T>
  T* FindComponent(bool includeInactive = false) const {
    for (const auto& root : _roots)
      if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
  }

 private:
  friend class GameObject;
  friend class SceneManager;
  friend class Engine;

  std::unique_ptr<GameObject> DetachRoot(GameObject& root);
  void AdoptRoot(std::unique_ptr<GameObject> root);

  Engine* _engine;
  std::string _name;
  int _buildIndex;
  bool _loaded = true;
  std::vector<std::unique_ptr<GameObject>> _roots;
};

}  // namespace engine
