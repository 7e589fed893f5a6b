/*
 * Finds the scene's sun by walking the running engine's lights and stopping at the first enabled
 * one.
 */
#include "engine/render/directional_light.h"

#include "engine/core/engine.h"

namespace engine::render {

DirectionalLight* DirectionalLight::Main() {
  if (!Engine::HasCurrent()) return nullptr;
  DirectionalLight* found = nullptr;
  Engine::Current().ForEachObjectOfType<DirectionalLight>([&found](DirectionalLight& light) {
    if (light.Enabled()) found = &light;
    return found == nullptr;
  });
  return found;
}

}  // namespace engine::render
