#pragma once
// The stage's two labels in the top bar: the progress bar of the scene's voxel cube ("STAGE n" over
// a fill of the destroyed share), and the stage number on its own, at least two digits ("07").

#include "engine/core/component.h"
#include "engine/core/handle.h"

class VoxelCube;

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace org::vandrel::corvath {

class StageProgress final : public engine::Component {
 public:
  struct Def {
    engine::Handle<engine::ui::Image> progressImage;  // filled 0..1
    engine::Handle<engine::ui::Text> levelText;
  };

  StageProgress();
  explicit StageProgress(Def def);

  // Finds the voxel cube of its own scene; a scene without one leaves the bar as it is.
  void Start() override;
  void OnDestroy() override;

 private:
  void OnChangeProgress();

  engine::Handle<engine::ui::Image> _progressImage;
  engine::Handle<engine::ui::Text> _levelText;
  engine::Handle<VoxelCube> _voxelCube;
};

// Sits on an object with a text label and writes the stage number to it when it starts.
class StageText final : public engine::Component {
 public:
  void Start() override;
};

}  // namespace org::vandrel::corvath
