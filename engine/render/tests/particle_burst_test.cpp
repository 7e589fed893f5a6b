/*
 * Checks particle bursts and generated meshes through their results alone, without an engine or a
 * device. A burst is evaluated directly for a seed and a time, so any moment can be asked for
 * without stepping through earlier ones. The mesh tests walk the index list three at a time and
 * compare the cross product of two edges with the expected facing, which ties winding and normals
 * together.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/particle_burst.h"
#include "engine/render/procedural_mesh.h"

namespace engine::render {
namespace {

TEST(ParticleBurstTest, SameSeedSameBurstAndEveryParticleInsideItsCone) {
  ParticleSettings settings{.count = 200, .duration = 1, .lifetime = 1, .startSpeed = 4, .coneDegrees = 30, .gravity = 0};
  const Quaternion pointingAlongX = Quaternion::Euler({0, 0, -90});  // +y turned onto +x
  std::vector<Particle> first, again, otherSeed;
  EvaluateBurst(settings, 7, 0.5f, {1, 2, 3}, pointingAlongX, first);
  EvaluateBurst(settings, 7, 0.5f, {1, 2, 3}, pointingAlongX, again);
  EvaluateBurst(settings, 8, 0.5f, {1, 2, 3}, pointingAlongX, otherSeed);
  ASSERT_EQ(first.size(), 200u);  // no spread: all start at once and live a second
  ASSERT_EQ(again.size(), first.size());
  // Comparing the first particle is enough to show that the seed matters; the loop below compares
  // the whole burst for equal seeds.
  EXPECT_NE(first[0].position, otherSeed[0].position);
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].position, again[i].position);
    const Vector3 offset = first[i].position - Vector3{1, 2, 3};
    const float distance = offset.Length();
    // Without gravity the distance is speed times age. At 0.5 s the bounds are 1.2 and 2, so
    // speeds must lie between 0.6 and 1 times startSpeed.
    EXPECT_GE(distance, 0.6f * 4 * 0.5f - 1e-4f);
    EXPECT_LE(distance, 4 * 0.5f + 1e-4f);
    // offset.x / distance is the cosine of the angle to +x. It must be at least cos 30° = 0.866,
    // so coneDegrees is measured from the axis to the edge, not across the whole cone.
    EXPECT_GE(offset.x / distance, std::cos(30 * DEG_TO_RAD) - 1e-4f) << "particle " << i << " left the cone";
    // Halfway through its life a particle is at three quarters of its starting size.
    EXPECT_FLOAT_EQ(first[i].size, 0.75f * settings.startSize);
  }
}

TEST(ParticleBurstTest, ParticlesLiveOnlyBetweenTheirStartAndTheirLifetimeLater) {
  ParticleSettings settings{.count = 100, .duration = 2, .lifetime = 0.5f};
  struct Case {
    float time;
    std::size_t atLeast, atMost;
  };
  // The counts are ranges because the start times depend on the seed. None may be left at 2.0, so
  // with a life of 0.5 the last must start by 1.5; starts spread evenly up to then would leave
  // about 33 of 100 alive at 1.0.
  for (Case c : {Case{-0.1f, 0, 0}, Case{0.0f, 0, 20}, Case{1.0f, 10, 60}, Case{2.0f, 0, 0}}) {
    std::vector<Particle> alive;
    EvaluateBurst(settings, 1, c.time, {}, {}, alive);
    EXPECT_GE(alive.size(), c.atLeast) << "at " << c.time;
    EXPECT_LE(alive.size(), c.atMost) << "at " << c.time;
  }
}

TEST(ProceduralMeshTest, PlaneFacesUpWithTheUnitCubesWinding) {
  const auto plane = MakePlane({4, 2}, 3, 2);
  // 3 by 2 cells need 4 by 3 = 12 vertices, and two triangles a cell give 36 indices.
  ASSERT_EQ(plane->Positions().size(), 12u);
  ASSERT_EQ(plane->GetIndexCount(0), 3u * 2u * 6u);
  const auto& p = plane->Positions();
  const auto& index = plane->Indices();
  for (std::size_t t = 0; t < index.size(); t += 3) {
    const Vector3 normal = Vector3::Cross(p[index[t + 1]] - p[index[t]], p[index[t + 2]] - p[index[t]]);
    EXPECT_GT(normal.y, 0) << "triangle " << t / 3;
  }
  const auto cube = Mesh::UnitCube();
  const auto& c = cube->Positions();
  const auto& ci = cube->Indices();
  // The cube's top face (normal +y) winds the same way.
  for (std::size_t t = 0; t < ci.size(); t += 3) {
    const Vector3 normal = Vector3::Cross(c[ci[t + 1]] - c[ci[t]], c[ci[t + 2]] - c[ci[t]]);
    EXPECT_GT(Vector3::Dot(normal, cube->Normals()[ci[t]]), 0) << "cube triangle " << t / 3;
  }
}

TEST(ProceduralMeshTest, CylinderIsClosedAndFacesOutwards) {
  const auto cylinder = MakeCylinder(8);
  const auto& p = cylinder->Positions();
  const auto& n = cylinder->Normals();
  const auto& index = cylinder->Indices();
  ASSERT_EQ(index.size(), 8u * 4u * 3u);  // two caps and two side triangles per segment
  for (std::size_t t = 0; t < index.size(); t += 3) {
    const Vector3 normal = Vector3::Cross(p[index[t + 1]] - p[index[t]], p[index[t + 2]] - p[index[t]]);
    EXPECT_GT(Vector3::Dot(normal, n[index[t]]), 0) << "triangle " << t / 3;
    const Vector3 centre = (p[index[t]] + p[index[t + 1]] + p[index[t + 2]]) * (1.0f / 3);
    // The mesh is centred on the origin, so a stored normal that agrees with its triangle's centre
    // points outwards. Without this check, winding and normals could both be reversed and still
    // agree with each other.
    EXPECT_GE(Vector3::Dot(n[index[t]], centre), 0) << "normals point away from the axis, triangle " << t / 3;
  }
  // The axis is y, so the distance from it is the length of x and z alone; the radius is 0.5.
  for (const Vector3& v : p) EXPECT_LE(std::hypot(v.x, v.z), 0.5f + 1e-5f);
}

}  // namespace
}  // namespace engine::render
