/*
 * Checks the matrices by where they put points on the screen rather than by their entries. World
 * points go through projection times view, are divided by w, and are compared with the expected
 * side, depth or viewport position. The camera component's own projection is held against the
 * matrices, and mesh winding and normals are checked under the same conventions, so a change of
 * handedness or depth direction in one place shows up here.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/tests/engine_fixture.h"
#include "engine/render/view_math.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"

namespace engine::render {
namespace {

// The division needs w to be other than zero. Under perspective w is the distance ahead of the
// viewer, so a point in the viewer's own plane cannot be passed, and one behind comes out
// mirrored.
Vector3 Ndc(const Matrix4& m, Vector3 p) {
  const auto c = m.Apply(p);
  return {c[0] / c[3], c[1] / c[3], c[2] / c[3]};
}

TEST(ViewMathTest, TheCameraSeesAlongItsForwardWithRightAndUpOnScreen) {
  // Turned to look along world +x: its right is world -z.
  const Quaternion rotation = Quaternion::Euler({0, 90, 0});
  const Vector3 position{1, 2, 3};
  for (const Matrix4& projection : {Matrix4::Perspective(60, 1.5f, 0.3f, 100), Matrix4::Orthographic(5, 1.5f, 0.3f, 100)}) {
    const Matrix4 viewProjection = projection * Matrix4::View(position, rotation);
    const Vector3 ahead = Ndc(viewProjection, position + Vector3{10, 0, 0});
    EXPECT_NEAR(ahead.x, 0, 1e-5);
    EXPECT_NEAR(ahead.y, 0, 1e-5);
    EXPECT_GT(ahead.z, -1);
    EXPECT_LT(ahead.z, 1);
    // One unit to the right at ten ahead gives x = 1.732 / 1.5 / 10 = 0.115 in perspective and 1 /
    // (5 × 1.5) = 0.133 in orthographic, so 0.05 leaves room in both.
    EXPECT_GT(Ndc(viewProjection, position + Vector3{10, 0, -1}).x, 0.05f) << "right on screen";
    EXPECT_GT(Ndc(viewProjection, position + Vector3{10, 1, 0}).y, 0.05f) << "up on screen";
    EXPECT_GT(Ndc(viewProjection, position + Vector3{20, 0, 0}).z, ahead.z) << "farther is deeper";
    EXPECT_TRUE(BoxInView(viewProjection, position + Vector3{10, 0, 0}, {1, 1, 1}));
    EXPECT_FALSE(BoxInView(viewProjection, position - Vector3{10, 0, 0}, {1, 1, 1})) << "behind";
  }
  // A 60° view reaches the top edge 30° up.
  const Matrix4 perspective = Matrix4::Perspective(60, 1, 0.3f, 100) * Matrix4::View({}, {});
  EXPECT_NEAR(Ndc(perspective, {0, std::tan(30 * DEG_TO_RAD) * 10, 10}).y, 1, 1e-4);
}

class CameraProjectionTest : public engine::testing::EngineFixture {};

// The camera and the matrices work out screen positions by separate routes. If they disagreed,
// anything placed with WorldToViewportPoint would drift away from what is drawn.
TEST_F(CameraProjectionTest, TheDeviceProjectsWhereTheCameraSaysForEveryShapeOfScreen) {
  render::Camera& camera = scene.CreateObject("Camera").AddComponent<render::Camera>();
  camera.GetTransform().SetPosition({2, 9, -20});
  camera.GetTransform().LookAt({0, 1, 0});
  camera.SetFieldOfView(45);
  camera.SetOrthographicSize(6);
  const Vector3 points[] = {{0, 1, 0}, {7, 0, -3}, {-6, 4, 5}, {3, -2, 12}};
  for (render::Projection projection : {render::Projection::PERSPECTIVE, render::Projection::ORTHOGRAPHIC})
    for (render::FieldOfViewAxis axis : {render::FieldOfViewAxis::VERTICAL, render::FieldOfViewAxis::NARROWER_SIDE})
      for (float aspect : {16.0f / 9, 1.0f, 9.0f / 16}) {
        camera.SetProjection(projection);
        camera.SetFieldOfViewAxis(axis);
        const Matrix4 viewProjection = Matrix4::Projection(camera, aspect) *
                                       Matrix4::View(camera.GetTransform().Position(), camera.GetTransform().Rotation());
        for (const Vector3& p : points) {
          const Vector3 ndc = Ndc(viewProjection, p);
          const Vector3 viewport = camera.WorldToViewportPoint(p, aspect);
          // Normalised coordinates run from -1 to 1 and the viewport from 0 to 1, so -1 becomes 0,
          // 0 becomes 0.5 and 1 becomes 1.
          EXPECT_NEAR(viewport.x, (ndc.x + 1) / 2, 1e-4) << "aspect " << aspect;
          EXPECT_NEAR(viewport.y, (ndc.y + 1) / 2, 1e-4) << "aspect " << aspect;
        }
      }
}

TEST(ViewMathTest, FacesTurnedToTheCameraWindClockwiseOnScreen) {
  // The device culls counter-clockwise triangles; every face of the cube seen from outside must
  // come out clockwise, and every face seen from inside counter-clockwise.
  const auto cube = render::Mesh::UnitCube();
  const Matrix4 viewProjection = Matrix4::Perspective(60, 1, 0.1f, 100) * Matrix4::View({0.3f, 0.4f, -5}, {});
  const auto& p = cube->Positions();
  const auto& index = cube->Indices();
  const Vector3 eye{0.3f, 0.4f, -5};
  for (std::size_t t = 0; t < index.size(); t += 3) {
    const Vector3 a = Ndc(viewProjection, p[index[t]]), b = Ndc(viewProjection, p[index[t + 1]]),
                  c = Ndc(viewProjection, p[index[t + 2]]);
    // Twice the triangle's area, signed. With y up it is positive for counter-clockwise corners:
    // (0,0), (1,0), (0,1) give 1, and swapping the last two gives -1.
    const float signedArea = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    // A face is flat, so any of its corners serves to tell which side the eye is on. The eye's x
    // and y lie within the cube's half side of 0.5, so only the face at z = -0.5 is turned to it,
    // and two of the twelve triangles should be clockwise.
    const bool facesEye = Vector3::Dot(cube->Normals()[index[t]], eye - p[index[t]]) > 0;
    EXPECT_EQ(signedArea < 0, facesEye) << "triangle " << t / 3;
  }
}

TEST(ViewMathTest, NormalsStayPerpendicularUnderNonUniformScale) {
  const Matrix4 model = Matrix4::FromAxes({4, 0, 0}, {0, 1, 0}, {0, 0, 1}, {});
  const auto n = NormalMatrix(model);
  // A slope rising one in x per one in y, stretched four times in x, has its normal tilted to y.
  const Vector3 normal{1, -1, 0};
  // The nine values are stored column by column, hence n[0], n[3], n[6] for the first row. Here
  // the matrix is diag(1, 4, 4), so (1, -1, 0) becomes (1, -4, 0), and its dot product with (4, 1,
  // 0) is 0. The model matrix itself would give (4, -1, 0) and a product of 15.
  const Vector3 turned{n[0] * normal.x + n[3] * normal.y + n[6] * normal.z, n[1] * normal.x + n[4] * normal.y + n[7] * normal.z,
                       n[2] * normal.x + n[5] * normal.y + n[8] * normal.z};
  const Vector3 along = Vector3{4, 1, 0};  // the stretched surface direction (1, 1) in x, y
  EXPECT_NEAR(Vector3::Dot(turned, along), 0, 1e-5);
}

}  // namespace
}  // namespace engine::render
