/*
 * Shows the stage number and the voxel cube's progress on the stage's screen. StageProgress writes
 * its label once at the start, then finds the cube in the scene and sets the image's fill each
 * time the cube reports a change, until it is destroyed. StageText is the plain variant that only
 * formats the stage number.
 */
#include "game/screens/stage_progress.h"

#include <string>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/localization/localized_text_view.h"
#include "game/model/string_extensions.h"
#include "game/model/user_data_controller.h"
#include "game/screens/text_keys.h"
#include "game/stage/voxel_cube.h"

namespace org::vandrel::corvath {

using pellmoor::controllers::UserDataController;

StageProgress::StageProgress() : StageProgress(Def{}) {}

StageProgress::StageProgress(Def def) : _progressImage(std::move(def.progressImage)), _levelText(std::move(def.levelText)) {}

void StageProgress::Start() {
  if (engine::ui::Text* text = _levelText.Get())
    framework::items::LocalizedTextView::On(*text).SetText(text_keys::STAGE,
                                                           std::to_string(UserDataController::Instance().Stage()));
  _voxelCube = Owner().GetScene().FindComponent<VoxelCube>();
  VoxelCube* cube = _voxelCube.Get();
  if (!cube) return;
  cube->OnChangeProgress().Subscribe(engine::Action::Bind(this, &StageProgress::OnChangeProgress));
  // The event tells only of later changes, so the first fill is set by hand.
  OnChangeProgress();
}

// Unsubscribes with the same object and method that Start bound; an empty handle means there is
// nothing to undo.
void StageProgress::OnDestroy() {
  if (VoxelCube* cube = _voxelCube.Get())
    cube->OnChangeProgress().Unsubscribe(engine::Action::Bind(this, &StageProgress::OnChangeProgress));
}

void StageProgress::OnChangeProgress() {
  VoxelCube* cube = _voxelCube.Get();
  engine::ui::Image* image = _progressImage.Get();
  if (cube && image) image->SetFillAmount(cube->Progress());
}

void StageText::Start() {
  if (auto* text = Owner().GetComponent<engine::ui::Text>())
    text->SetText(StringExtensions::FormatInteger(UserDataController::Instance().Stage(), 2));
}

}  // namespace org::vandrel::corvath
