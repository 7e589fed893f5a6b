#include "game/stage/controller/mining_element.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "framework/core/log.h"
#include "game/model/game_config.h"
#include "game/model/user_data_controller.h"
#include "game/stage/cube_drawer.h"
#include "game/stage/voxel_cube.h"

using org::vandrel::pellmoor::controllers::UserDataController;

void MiningElement::Start() {
  if (VoxelCube* cube = GetEngine().FindObjectOfType<VoxelCube>()) {
    const engine::Vector3 box = _outCubes ? _outCubes->GetTransform().LocalScale() : engine::Vector3{};
    const Vector3Int size{static_cast<int>(std::floor(box.x * _koefSize)), static_cast<int>(std::floor(box.y * _koefSize)),
                          static_cast<int>(std::floor(box.z * _koefSize))};
    const float edge = 1.0f / _koefSize * GetTransform().LocalScale().x;
    CubeDrawer* drawer = cube->Owner().GetComponent<CubeDrawer>();
    if (drawer && _voxelColor && drawer->GetSettings().instanceMaterial)
      drawer->GetSettings().instanceMaterial->SetColor("_Color", *_voxelColor);
    cube->Init(size, edge, GameConfig::CubeHealth().GetValue(UserDataController::Instance().Stage()));
  } else {
    org::vandrel::framework::Log::E("Not find voxel cube in scene");
  }
  if (_outCubes) _outCubes->SetActive(false);
}
