#include "game/stage/controller/mining_element.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "framework/core/log.h"
#include "game/model/game_config.h"
#include "game/model/user_data_controller.h"
#include "game/stage/controller/mining_element_templates.h"
#include "game/stage/cube_drawer.h"
#include "game/stage/voxel_cube.h"

using org::vandrel::pellmoor::controllers::UserDataController;

namespace {

// The box's side in voxels, rounded down. Authored elements are checked when they load; a box
// scaled in code is kept within the grid's limits rather than overflowing the conversion.
int GridSide(float scale, float koefSize) {
  const double side = std::floor(static_cast<double>(scale) * koefSize);
  return std::isnan(side) ? 0 : static_cast<int>(std::clamp(side, 0.0, static_cast<double>(MAX_GRID_SIDE)));
}

}  // namespace

void MiningElement::Start() {
  if (VoxelCube* cube = GetEngine().FindObjectOfType<VoxelCube>()) {
    const engine::Vector3 box = _outCubes ? _outCubes->GetTransform().LocalScale() : engine::Vector3{};
    const Vector3Int size{GridSide(box.x, _koefSize), GridSide(box.y, _koefSize), GridSide(box.z, _koefSize)};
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
