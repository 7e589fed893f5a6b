#pragma once
// 4×4 matrices for drawing, stored column by column as OpenGL reads them, and the camera's view and
// projection. The scene's axes (y up, z forward, x right on screen) are mapped onto OpenGL's eye
// space (z towards the viewer) by the view matrix, which flips z: triangles that wind
// counter-clockwise about their outward normal in the scene arrive clockwise on screen.

#include <array>

#include "engine/core/math.h"

namespace engine {
class Transform;
}
namespace engine::render {

class Camera;

struct Matrix4 {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  float& At(int row, int column) { return m[column * 4 + row]; }
  float At(int row, int column) const { return m[column * 4 + row]; }
  const float* Data() const { return m.data(); }

  friend Matrix4 operator*(const Matrix4& a, const Matrix4& b);
  // The point p (w = 1) through the matrix, before the division by w.
  std::array<float, 4> Apply(Vector3 p) const;

  // The matrix whose columns are the images of the axes and the origin.
  static Matrix4 FromAxes(Vector3 x, Vector3 y, Vector3 z, Vector3 origin);
  // Local to world of a transform, exact for any chain of parents.
  static Matrix4 LocalToWorld(const Transform& transform);
  // World to OpenGL eye space for a viewer at `position` turned by `rotation`.
  static Matrix4 View(Vector3 position, Quaternion rotation);
  // `fovDegrees` is the vertical field of view; `aspect` is width / height.
  static Matrix4 Perspective(float fovDegrees, float aspect, float nearClip, float farClip);
  // `halfHeight` world units from the centre to the top edge.
  static Matrix4 Orthographic(float halfHeight, float aspect, float nearClip, float farClip);
  // The camera's own projection on a screen of `aspect` (width / height), its field of view
  // applied to the side the camera names.
  static Matrix4 Projection(const render::Camera& camera, float aspect);
  // Pixels (lower-left origin) of a `width` × `height` target onto clip space.
  static Matrix4 Screen(float width, float height);
};

// The upper 3×3 of `model`, inverted and transposed, as three columns of a mat3: normals through it
// stay perpendicular to surfaces under non-uniform scale.
std::array<float, 9> NormalMatrix(const Matrix4& model);

// False when the box lies wholly outside one of the planes of the view volume of `viewProjection`.
bool BoxInView(const Matrix4& viewProjection, Vector3 center, Vector3 size);

}  // namespace engine::render
