#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"

namespace engine::render {

void Camera::SetFieldOfView(float degrees) {
  if (!std::isfinite(degrees)) return;
  _fieldOfView = std::clamp(degrees, 0.01f, 179.0f);
}

void Camera::SetClipPlanes(float nearClip, float farClip) {
  if (!(nearClip > 0) || !(farClip > nearClip)) return;
  _nearClip = nearClip;
  _farClip = farClip;
}

Camera* Camera::Main() {
  if (!Engine::HasCurrent()) return nullptr;
  for (Camera* camera : Engine::Current().FindObjectsOfType<Camera>())
    if (camera->IsMain() && camera->Enabled()) return camera;
  return nullptr;
}

}  // namespace engine::render
