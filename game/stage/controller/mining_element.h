#pragma once
// The voxel object of a stage, on the root of each mining element template. When its instance
// starts it sizes and arms the scene's voxel cube: the grid from an authored box, the voxel edge
// from its own scale, the health from the stage's curve.

#include <optional>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

class MiningElement : public engine::Component {
 public:
  struct Settings {
    engine::Handle<engine::GameObject> outCubes;  // a box whose local scale is the size in grid units
    float koefSize = 1;                           // voxels per unit of the box's scale
    float groundDiametr = 20;
    float cameraField = 45;
    std::optional<engine::Color> voxelColor;  // given to the cube's drawer as "_Color"
  };

  MiningElement() = default;
  explicit MiningElement(Settings settings)
      : _outCubes(settings.outCubes),
        _koefSize(settings.koefSize),
        GroundDiametr(settings.groundDiametr),
        CameraField(settings.cameraField),
        _voxelColor(settings.voxelColor) {}

 protected:
  void Start() override;

 private:
  engine::Handle<engine::GameObject> _outCubes;
  float _koefSize = 1;

 public:
  // Diameter of the ground for this element; the soldiers' ring sits 2 units inside its edge.
  float GroundDiametr = 20;
  // The camera's field of view in degrees for this element, across the screen's narrower side.
  float CameraField = 45;

 private:
  std::optional<engine::Color> _voxelColor;
};
