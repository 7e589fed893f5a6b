/*
 * Checks a camera's settings and works out where world points land in its view. Values that would
 * break the projection are refused or clamped when set, so the maths can rely on them.
 * WorldToViewportPoint takes its half height from VerticalFieldOfView or from the orthographic
 * size, depending on the projection.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/transform.h"

namespace engine::render {

void Camera::SetFieldOfView(float degrees) {
  if (!std::isfinite(degrees)) return;
  _fieldOfView = std::clamp(degrees, 0.01f, 179.0f);
}

void Camera::SetViewport(Rect viewport) {
  if (!std::isfinite(viewport.x) || !std::isfinite(viewport.y) || !std::isfinite(viewport.width) ||
      !std::isfinite(viewport.height))
    return;
  // The edges are clamped rather than the size: x = -0.25 with width 0.5 becomes 0 to 0.25, not 0
  // to 0.5.
  const float x0 = std::clamp(viewport.x, 0.0f, 1.0f), y0 = std::clamp(viewport.y, 0.0f, 1.0f);
  const float x1 = std::clamp(viewport.XMax(), 0.0f, 1.0f), y1 = std::clamp(viewport.YMax(), 0.0f, 1.0f);
  if (x1 <= x0 || y1 <= y0) return;
  _viewport = {x0, y0, x1 - x0, y1 - y0};
}

float Camera::VerticalFieldOfView(float aspect) const {
  if (_fieldOfViewAxis == FieldOfViewAxis::VERTICAL || !(aspect > 0) || aspect >= 1) return _fieldOfView;
  // The authored angle spans the width: tan(vertical / 2) = tan(horizontal / 2) / aspect.
  const float halfTan = std::tan(_fieldOfView * 0.5f * DEG_TO_RAD) / aspect;
  // An angle of 60 at aspect 0.5 gives 2 · atan(0.577 / 0.5), about 98 degrees. The cap keeps very
  // narrow screens below 180.
  return std::min(2 * std::atan(halfTan) * RAD_TO_DEG, 179.0f);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world, float aspect) const {
  if (!(aspect > 0)) aspect = 1;
  const Transform& transform = GetTransform();
  const Vector3 offset = world - transform.Position();
  const float depth = Vector3::Dot(offset, transform.Forward());
  const float right = Vector3::Dot(offset, transform.Right()), up = Vector3::Dot(offset, transform.Up());
  float halfHeight = _orthographicSize;
  if (_projection == Projection::PERSPECTIVE) {
    // The view's half height at this depth; a point on the camera's own plane has none.
    halfHeight = std::tan(VerticalFieldOfView(aspect) * 0.5f * DEG_TO_RAD) * std::fabs(depth);
    if (!(halfHeight > 0)) return {0.5f, 0.5f, depth};
  }
  // Orthographic size 5 at aspect 2 gives a half width of 10, so a point 5 to the right lands at x
  // = 0.75.
  return {0.5f + 0.5f * right / (halfHeight * aspect), 0.5f + 0.5f * up / halfHeight, depth};
}

void Camera::SetClipPlanes(float nearClip, float farClip) {
  // Written as negations so that NaN is refused too; both planes change together or not at all.
  if (!(nearClip > 0) || !(farClip > nearClip)) return;
  _nearClip = nearClip;
  _farClip = farClip;
}

Camera* Camera::Main() {
  if (!Engine::HasCurrent()) return nullptr;
  Camera* main = nullptr;
  Engine::Current().ForEachObjectOfType<Camera>([&main](Camera& camera) {
    if (camera.IsMain() && camera.Enabled()) main = &camera;
    // Returning false ends the walk at the first match.
    return main == nullptr;
  });
  return main;
}

}  // namespace engine::render
