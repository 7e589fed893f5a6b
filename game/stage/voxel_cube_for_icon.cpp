#include "game/stage/voxel_cube_for_icon.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

void VoxelCubeForIcon::Start() {
  const Vector3Int size = _settings.size;
  const float halfX = static_cast<float>(size.x) * 0.5f, halfZ = static_cast<float>(size.z) * 0.5f;
  for (int i = 0; i < size.x; ++i)
    for (int j = 0; j < size.y; ++j)
      for (int k = 0; k < size.z; ++k) {
        engine::GameObject* cube = GetEngine().GetTemplates().Instantiate(_settings.cubeTemplate, &Owner());
        // An unknown template is logged by the templates once; the rest would only repeat it.
        if (!cube) return;
        cube->GetTransform().SetLocalPosition(
            {static_cast<float>(i) - halfX + 0.5f, static_cast<float>(j), static_cast<float>(k) - halfZ + 0.5f});
      }
}
