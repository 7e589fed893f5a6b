#include "engine/render/directional_light.h"

#include "engine/core/engine.h"

namespace engine::render {

DirectionalLight* DirectionalLight::Main() {
  if (!Engine::HasCurrent()) return nullptr;
  for (DirectionalLight* light : Engine::Current().FindObjectsOfType<DirectionalLight>())
    if (light->Enabled()) return light;
  return nullptr;
}

}  // namespace engine::render
