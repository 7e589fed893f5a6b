#pragma once
// An engine with a fresh player record (stage 1, nothing destroyed) and helpers to set up a cube
// with its drawer, drawing on the engine's headless device.

#include <algorithm>
#include <memory>
#include <ostream>
#include <tuple>
#include <vector>

#include "engine/core/tests/engine_fixture.h"
#include "engine/render/graphics.h"
#include "game/model/user_data_controller.h"
#include "game/stage/cube_drawer.h"
#include "game/stage/cube_shooter.h"
#include "game/stage/voxel_cube.h"

inline void PrintTo(const Vector3Int& cell, std::ostream* out) { *out << "[" << cell.x << ", " << cell.y << ", " << cell.z << "]"; }
namespace engine {
inline void PrintTo(const Vector3& v, std::ostream* out) { *out << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
}  // namespace engine

namespace stage_testing {

using org::vandrel::pellmoor::controllers::UserDataController;

class StageFixture : public engine::testing::EngineFixture {
 protected:
  StageFixture() { User().Init(); }

  static UserDataController& User() { return UserDataController::Instance(); }
  static engine::render::HeadlessRenderDevice& Device() { return *engine::render::Graphics::Headless(); }

  // A cube with a drawer of the unit cube mesh on a new object, not yet set up.
  VoxelCube& AddCube(bool withMesh = true) {
    engine::GameObject& object = scene.CreateObject("VoxelCube");
    drawer = &object.AddComponent<CubeDrawer>(CubeDrawer::Settings{
        .instanceMesh = withMesh ? engine::render::Mesh::UnitCube() : nullptr, .instanceMaterial = material});
    return object.AddComponent<VoxelCube>();
  }
  CubeShooter& AddShooter(engine::Vector3 position) {
    engine::GameObject& object = scene.CreateObject("Soldier");
    object.GetTransform().SetPosition(position);
    return object.AddComponent<CubeShooter>();
  }

  // The entries the drawer draws: the first of its buffer, as many as it draws.
  std::vector<instancing::InstanceEntry> DrawnEntries(const engine::render::HeadlessRenderDevice* from = nullptr) const {
    std::vector<instancing::InstanceEntry> entries = (from ? *from : Device()).Read<instancing::InstanceEntry>(drawer->PositionBuffer());
    entries.resize(std::min(entries.size(), drawer->InstanceCount()));
    return entries;
  }
  // Entries in one fixed order, to compare what is drawn whatever order the buffer holds it in.
  static std::vector<instancing::InstanceEntry> Sorted(std::vector<instancing::InstanceEntry> entries) {
    std::sort(entries.begin(), entries.end(), [](const instancing::InstanceEntry& a, const instancing::InstanceEntry& b) {
      return std::tie(a.x, a.y, a.z, a.scale) < std::tie(b.x, b.y, b.z, b.scale);
    });
    return entries;
  }

  std::shared_ptr<engine::render::Material> material = std::make_shared<engine::render::Material>("Voxel");
  CubeDrawer* drawer = nullptr;
};

}  // namespace stage_testing
