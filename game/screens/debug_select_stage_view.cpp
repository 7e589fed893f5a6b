/*
 * Fills a scroll list with one light cell per stage and turns a tap into a scene load. When the
 * list refreshes a cell, the cell passes its stage and the picker to the button it currently has.
 * The button keeps both until its next Show, and a tap sends the stage back to SelectStage.
 */
#include "game/screens/debug_select_stage_view.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/core/game_object.h"
#include "framework/scene/scene_loader.h"
#include "game/model/user_data_controller.h"

namespace org::vandrel::pellmoor::menus {

namespace {

class StageCell : public framework::scene::BaseCellData {
 public:
  StageCell(int stage, DebugSelectStageView& picker) : _stage(stage), _picker(&picker) {}

 protected:
  void RefreshData() override {
    // The cast is unchecked: the list's cell view has to be a DebugStageButton.
    auto* view = static_cast<DebugStageButton*>(View());
    if (DebugSelectStageView* picker = _picker.Get()) view->Show(_stage, *picker);
  }

 private:
  int _stage;
  engine::Handle<DebugSelectStageView> _picker;
};

}  // namespace

DebugStageButton::DebugStageButton(Def def) : _button(std::move(def.button)), _label(std::move(def.label)) {}

void DebugStageButton::Awake() {
  // Subscribed here and not in Show, which runs again on reuse and would add a second listener.
  if (_button) _button->OnClick().Subscribe(engine::Action::Bind(this, &DebugStageButton::OnClick));
}

void DebugStageButton::Show(int stage, DebugSelectStageView& picker) {
  _stage = stage;
  _picker = &picker;
  const std::string number = std::to_string(stage);
  if (_label) _label->SetText(number);
  Owner().SetName(number);
}

void DebugStageButton::OnClick() {
  if (DebugSelectStageView* picker = _picker.Get()) picker->SelectStage(_stage);
}

void DebugSelectStageView::Start() {
  for (int stage = 1; stage <= STAGES; ++stage) EditCells().push_back(std::make_unique<StageCell>(stage, *this));
  RefreshCells();
}

void DebugSelectStageView::SelectStage(int stage) {
  // Stored before the load, because the new scene builds the stored stage.
  controllers::UserDataController::Instance().SetStage(stage);
  framework::scene::SceneLoader::LoadScene(GAME_SCENE);
}

}  // namespace org::vandrel::pellmoor::menus
