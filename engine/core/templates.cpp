/*
 * Keeps builders by name and turns one into a live object tree: both Instantiate overloads settle
 * on a scene and hand over to Build, which makes the root, labels it and runs the builder on it.
 */
#include "engine/core/templates.h"

#include "engine/core/engine.h"

namespace engine {

// Registering a name again replaces the earlier builder.
void Templates::Register(const std::string& name, Builder builder) { _builders[name] = std::move(builder); }

GameObject* Templates::Instantiate(const std::string& name, GameObject* parent) {
  Scene* scene = parent ? &parent->GetScene() : _engine.Scenes().ActiveScene();
  if (!scene) {
    _engine.Log().Error("Templates.Instantiate: no active scene for '" + name + "'");
    return nullptr;
  }
  return Build(name, *scene, parent);
}

GameObject* Templates::Instantiate(const std::string& name, Scene& scene) { return Build(name, scene, nullptr); }

GameObject* Templates::Build(const std::string& name, Scene& scene, GameObject* parent) {
  auto found = _builders.find(name);
  if (found == _builders.end()) {
    _engine.Log().Error("Templates.Instantiate: no template named '" + name + "'");
    return nullptr;
  }
  // Opened before the root is made, so it spans both creation and the builder call; its end on
  // return lets the finished tree wake.
  Engine::LifecycleBatch batch(_engine);
  GameObject& root = parent ? parent->CreateChild(name) : scene.CreateObject(name);
  root.SetTemplateName(name);
  found->second(root);
  return &root;
}

}  // namespace engine
