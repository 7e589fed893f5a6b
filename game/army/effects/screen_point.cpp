/*
 * Converts a pixel to a -1..1 position in the view, then follows the camera's own axes to a world
 * point and returns its x and y.
 */
#include "game/army/effects/screen_point.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/render/camera.h"

using engine::Vector2;
using engine::Vector3;
using engine::render::Camera;
using engine::render::Projection;

Vector2 ScreenToWorldPoint2D(const Camera& camera, Vector2 pixels, int screenWidth, int screenHeight) {
  // A screen size of zero or less counts as 1, which keeps the divisions below defined.
  const float width = screenWidth > 0 ? static_cast<float>(screenWidth) : 1;
  const float height = screenHeight > 0 ? static_cast<float>(screenHeight) : 1;
  const float aspect = width / height;
  // -1..1 across the view.
  const float ndcX = pixels.x / width * 2 - 1;
  const float ndcY = pixels.y / height * 2 - 1;
  const engine::Transform& transform = camera.GetTransform();
  const Vector3 origin = transform.Position();
  const Vector3 right = transform.Right();
  const Vector3 up = transform.Up();

  if (camera.GetProjection() == Projection::ORTHOGRAPHIC) {
    const float halfHeight = camera.OrthographicSize();
    const Vector3 point = origin + right * (ndcX * halfHeight * aspect) + up * (ndcY * halfHeight);
    return {point.x, point.y};
  }
  const float tanHalf = std::tan(camera.VerticalFieldOfView(aspect) * 0.5f * engine::DEG_TO_RAD);
  const Vector3 direction = transform.Forward() + right * (ndcX * tanHalf * aspect) + up * (ndcY * tanHalf);
  // Solves origin.z + along * direction.z = 0: a camera at z -10 with direction z 1 gives 10. A
  // ray almost parallel to the plane gets -1, which takes the near-plane branch below, as does a
  // plane behind the camera.
  const float along = std::fabs(direction.z) > 1e-6f ? -origin.z / direction.z : -1;
  const Vector3 point = along > 0 ? origin + direction * along : origin + direction * camera.NearClip();
  return {point.x, point.y};
}
