#pragma once
// An engine with a new player (stage 1) and the shipped upgrade settings at level 1, and helpers
// for a real voxel cube at the origin and soldiers around it.

#include <memory>
#include <ostream>

#include "engine/core/tests/engine_fixture.h"
#include "game/army/unit.h"
#include "game/model/params_controller.h"
#include "game/model/params_settings.h"
#include "game/model/user_data_controller.h"
#include "game/stage/voxel_cube.h"

namespace engine {
inline void PrintTo(const Vector3& v, std::ostream* out) { *out << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
}  // namespace engine

namespace army_testing {

using org::vandrel::corvath::ParamData;
using org::vandrel::corvath::ParamsController;
using org::vandrel::pellmoor::controllers::UserDataController;

class ArmyFixture : public engine::testing::EngineFixture {
 protected:
  ArmyFixture() {
    UserDataController::Instance().Init();
    engine::Result<ParamsSettings> settings = engine.GetAssets().Load<ParamsSettings>(ParamsSettings::ASSET_PATH);
    EXPECT_TRUE(settings.Ok()) << settings.Error();
    if (settings) ParamsController::Instance().Init(*settings);
  }

  static ParamData& Param(const char* name) { return *ParamsController::Instance().GetParam(name); }
  static void RaiseTo(ParamData& param, int level) {
    while (param.Level() < level) param.IncLevel();
  }

  // A cube of size³ unit voxels at the origin, set up with `health`.
  VoxelCube& AddCube(double health, int size = 4) {
    VoxelCube& cube = scene.CreateObject("VoxelCube").AddComponent<VoxelCube>();
    cube.Init({size, size, size}, 1.0f, health);
    return cube;
  }

  // A player's soldier at `position` whose record has these curves at every level.
  UserUnit& AddSoldier(engine::Vector3 position, ValueSetting damage, ValueSetting reload, float angle = 0) {
    auto data = std::make_shared<UserUnitData>(UnitData::Definition{.damageSetting = damage, .reloadSetting = reload});
    engine::GameObject& object = scene.CreateObject("Soldier");
    object.GetTransform().SetPosition(position);
    return object.AddComponent<UserUnit>(Unit::Settings{.data = data, .angleToTargetAttack = angle});
  }

  static ValueSetting Flat(double value) { return {.Start = value}; }

  // Runs frames of `frame` seconds until `seconds` of game time have passed.
  void RunFor(float seconds, float frame = 0.01f) {
    const int frames = static_cast<int>(seconds / frame + 0.5f);
    for (int i = 0; i < frames; ++i) engine.Step(frame);
  }
  double Now() const { return owned->GetTime().TimeSinceStart(); }
};

}  // namespace army_testing
