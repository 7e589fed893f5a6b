#pragma once
// The debug menu's stage picker: a scroll list of the first 100 stages in rows of five, top-left
// first. Only the buttons in sight exist, reused as the list scrolls; a tap on one sets that stage
// (progress 0, saved) and reloads the game scene, which then builds it.

#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/scene/widgets/base_scroll_view.h"

namespace org::vandrel::pellmoor::menus {

class DebugSelectStageView;

// The view of one stage: a button with the stage's number.
class DebugStageButton : public framework::scene::BaseCellView {
 public:
  struct Def {
    engine::Handle<engine::ui::Button> button;
    engine::Handle<engine::ui::Text> label;
  };

  DebugStageButton() = default;
  explicit DebugStageButton(Def def);

  // Binds the view to stage `stage` of `picker`.
  void Show(int stage, DebugSelectStageView& picker);
  int Stage() const { return _stage; }

  void Awake() override;

 private:
  void OnClick();

  engine::Handle<engine::ui::Button> _button;
  engine::Handle<engine::ui::Text> _label;
  engine::Handle<DebugSelectStageView> _picker;
  int _stage = 0;
};

class DebugSelectStageView : public framework::scene::BaseScrollView {
 public:
  static constexpr int STAGES = 100;
  static constexpr int SPACE = 15;
  static constexpr int CELL_WIDTH = 140;
  static constexpr int CELL_HEIGHT = 140;
  // The content width that fits five cells with SPACE around each, so cells are 155 units apart.
  static constexpr float CONTENT_WIDTH = 5 * CELL_WIDTH + 6 * SPACE;
  // The game scene that picking a stage reloads.
  static constexpr const char* GAME_SCENE = "Main";

  using BaseScrollView::BaseScrollView;

  // Sets stage `stage` with progress 0, saved, then loads the game scene.
  void SelectStage(int stage);

  void Start() override;
};

}  // namespace org::vandrel::pellmoor::menus
