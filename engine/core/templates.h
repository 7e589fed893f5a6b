#pragma once
// Templates: named builders of object trees (menus, soldiers, effects, labels, mining elements).
// Instantiating one builds the whole tree first and only then wakes its components, parents
// before children, so every component sees its finished siblings and fields in Awake.

#include <functional>
#include <map>
#include <string>

#include "engine/core/handle.h"

namespace engine {

class Engine;
class GameObject;
class Scene;

class Templates {
 public:
  // Fills `root`, a fresh object already named after the template, with components and children.
  using Builder = std::function<void(GameObject& root)>;

  explicit Templates(Engine& engine) : _engine(engine) {}

  void Register(const std::string& name, Builder builder);
  bool Contains(const std::string& name) const { return _builders.count(name) != 0; }

  // A new instance under `parent`, or at the roots of the active scene when `parent` is null.
  // An unknown name logs an error and returns null.
  GameObject* Instantiate(const std::string& name, GameObject* parent = nullptr);
  GameObject* Instantiate(const std::string& name, Scene& scene);

 private:
  GameObject* Build(const std::string& name, Scene& scene, GameObject* parent);

  Engine& _engine;
  std::map<std::string, Builder> _builders;
};

}  // namespace engine
