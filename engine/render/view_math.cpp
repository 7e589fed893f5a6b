/*
 * Builds the matrices that carry points from an object's space through the world and the viewer's
 * space to clip space, and answers whether a box can be seen. Matrices are stored by column and
 * applied to column vectors, so in projection * view * model the rightmost acts first. The viewer
 * looks along -z after View, and both projections rely on that sign. Apply leaves the division by
 * w to its caller, which lets BoxInView test corners behind the viewer too.
 */
#include "engine/render/view_math.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/render/camera.h"

namespace engine::render {

Matrix4 operator*(const Matrix4& a, const Matrix4& b) {
  Matrix4 product;
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += a.At(row, k) * b.At(k, column);
      product.At(row, column) = sum;
    }
  return product;
}

// The point is taken with w = 1, so the fourth column, the translation, is added in full.
std::array<float, 4> Matrix4::Apply(Vector3 p) const {
  std::array<float, 4> out{};
  for (int row = 0; row < 4; ++row) out[row] = At(row, 0) * p.x + At(row, 1) * p.y + At(row, 2) * p.z + At(row, 3);
  return out;
}

Matrix4 Matrix4::FromAxes(Vector3 x, Vector3 y, Vector3 z, Vector3 origin) {
  return {{x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, origin.x, origin.y, origin.z, 1}};
}

Matrix4 Matrix4::LocalToWorld(const Transform& transform) {
  // The axes are found by transforming unit points and subtracting the transformed origin, so they
  // keep the scale and rotation that TransformPoint applies, without the translation.
  const Vector3 origin = transform.TransformPoint({0, 0, 0});
  return FromAxes(transform.TransformPoint({1, 0, 0}) - origin, transform.TransformPoint({0, 1, 0}) - origin,
                  transform.TransformPoint({0, 0, 1}) - origin, origin);
}

Matrix4 Matrix4::View(Vector3 position, Quaternion rotation) {
  const Quaternion inverse = Quaternion::Inverse(Quaternion::Normalize(rotation));
  // World to the viewer's own axes, then z turned to point at the viewer.
  const Vector3 x = inverse * Vector3::Right(), y = inverse * Vector3::Up(), z = inverse * Vector3::Forward();
  // The columns are the world's axes as the viewer sees them, and the last one moves the viewer's
  // position to the origin.
  Matrix4 view = FromAxes(x, y, z, inverse * -position);
  // The whole row is negated, translation included, so a point ten ahead of the viewer gets z =
  // -10.
  for (int column = 0; column < 4; ++column) view.At(2, column) = -view.At(2, column);
  return view;
}

Matrix4 Matrix4::Perspective(float fovDegrees, float aspect, float nearClip, float farClip) {
  const float f = 1.0f / std::tan(fovDegrees * DEG_TO_RAD * 0.5f);
  Matrix4 p;
  // A cleared matrix is needed because the bottom right entry must be 0: w then comes from the -1
  // below alone and equals the distance ahead.
  p.m = {};
  p.At(0, 0) = f / aspect;
  p.At(1, 1) = f;
  // These two entries send the near plane to -1 and the far plane to 1 after the division. With
  // near 1 and far 3 they are -2 and -3: z = -1 gives -1 / 1, and z = -3 gives 3 / 3.
  p.At(2, 2) = (farClip + nearClip) / (nearClip - farClip);
  p.At(2, 3) = 2 * farClip * nearClip / (nearClip - farClip);
  p.At(3, 2) = -1;
  return p;
}

Matrix4 Matrix4::Orthographic(float halfHeight, float aspect, float nearClip, float farClip) {
  // Unlike Perspective this does not clear the matrix: the bottom right entry must start as 1, so
  // that w stays 1 and the division changes nothing.
  Matrix4 p;
  p.At(0, 0) = 1 / (halfHeight * aspect);
  p.At(1, 1) = 1 / halfHeight;
  p.At(2, 2) = -2 / (farClip - nearClip);
  p.At(2, 3) = -(farClip + nearClip) / (farClip - nearClip);
  return p;
}

Matrix4 Matrix4::Projection(const render::Camera& camera, float aspect) {
  // Written as a negation so that NaN is caught along with zero and negative values; each counts
  // as a square screen.
  if (!(aspect > 0)) aspect = 1;
  if (camera.GetProjection() == render::Projection::ORTHOGRAPHIC)
    return Orthographic(camera.OrthographicSize(), aspect, camera.NearClip(), camera.FarClip());
  return Perspective(camera.VerticalFieldOfView(aspect), aspect, camera.NearClip(), camera.FarClip());
}

// Sends (0, 0) to (-1, -1) and (width, height) to (1, 1), so y counts upwards from the bottom
// edge.
Matrix4 Matrix4::Screen(float width, float height) {
  Matrix4 p;
  p.At(0, 0) = 2 / width;
  p.At(1, 1) = 2 / height;
  p.At(0, 3) = -1;
  p.At(1, 3) = -1;
  return p;
}

std::array<float, 9> NormalMatrix(const Matrix4& model) {
  auto a = [&](int r, int c) { return model.At(r, c); };
  // Cofactors of the 3×3 are the inverse transpose times the determinant; the scale washes out
  // when the shader normalises, so only the sign of the determinant matters.
  std::array<float, 9> cof{};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      // Taking the next two rows and columns in a circle gives each cofactor its sign, with no
      // separate alternating factor.
      const int r1 = (r + 1) % 3, r2 = (r + 2) % 3, c1 = (c + 1) % 3, c2 = (c + 2) % 3;
      cof[c * 3 + r] = a(r1, c1) * a(r2, c2) - a(r1, c2) * a(r2, c1);
    }
  const float det = a(0, 0) * cof[0] + a(0, 1) * cof[3] + a(0, 2) * cof[6];
  // A mirrored model would otherwise turn its normals inside out. Scaling by (-1, 1, 1) gives
  // cofactors (1, -1, -1) and determinant -1; negated they are (-1, 1, 1), the true inverse
  // transpose.
  if (det < 0)
    for (float& v : cof) v = -v;
  return cof;
}

// False is certain, since all eight corners then lie beyond one and the same plane. True is
// cautious: a large box outside near a corner of the view can straddle two planes and still pass.
bool BoxInView(const Matrix4& viewProjection, Vector3 center, Vector3 size) {
  std::array<std::array<float, 4>, 8> corners;
  for (int i = 0; i < 8; ++i) {
    // The three low bits of i pick the side on x, y and z: i = 5 is +x, -y, +z.
    const Vector3 offset{(i & 1 ? 0.5f : -0.5f) * size.x, (i & 2 ? 0.5f : -0.5f) * size.y, (i & 4 ? 0.5f : -0.5f) * size.z};
    corners[i] = viewProjection.Apply(center + offset);
  }
  // Clip space: inside is -w <= x, y, z <= w.
  for (int axis = 0; axis < 3; ++axis)
    for (float sign : {-1.0f, 1.0f}) {
      bool allOutside = true;
      // Comparing with w instead of dividing by it keeps the test right for w of zero or below. A
      // corner exactly on a plane counts as inside.
      for (const auto& c : corners) allOutside = allOutside && sign * c[axis] > c[3];
      if (allOutside) return false;
    }
  return true;
}

}  // namespace engine::render
