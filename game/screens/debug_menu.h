#pragma once
// The debug build's tools on the playing screen, a link menu of the main menu when the debug switch
// is on: a stage picker for the first 100 stages, a level raise (no bonus paid), a location cycle,
// the start-value sliders, and a reset of all progress. It also puts a DebugUserParamsCanvas over
// the first soldier it finds.

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/menus/base_menu.h"
#include "game/screens/debug_panel_params.h"
#include "game/screens/debug_select_stage_view.h"
#include "game/screens/debug_user_params_canvas.h"

namespace org::vandrel::pellmoor::menus {

class DebugMenu final : public framework::template_::game::menus::BaseMenu {
 public:
  // The game scene that a reset reloads.
  static constexpr const char* GAME_SCENE = "Main";

  struct Def {
    engine::Handle<engine::ui::Button> stageButton;
    engine::Handle<engine::ui::Text> stageText;  // the stage button's label
    engine::Handle<engine::ui::Button> levelButton;
    engine::Handle<engine::ui::Button> resetButton;
    engine::Handle<engine::ui::Button> paramsButton;
    engine::Handle<engine::ui::Button> locationButton;
    engine::Handle<DebugSelectStageView> selectLevelView;
    engine::Handle<DebugPanelParams> selectParamsView;
    // Where the soldier overlay's labels go: a full-screen UI object. May be null (no overlay).
    engine::Handle<engine::GameObject> unitParamsParent;
  };

  DebugMenu() = default;
  explicit DebugMenu(Def def);

  // Forgets all progress: both save files and every stored key of the game's key-value store are
  // deleted, the upgrades go back to level 1 and the player record starts anew (200 coins, level 1,
  // stage 1) in memory, so the next scene load builds the first stage. Running bonuses and the
  // level bar's fill stay as they are. Nothing outside the data folder is touched.
  static void ResetProgress();

  DebugSelectStageView* SelectLevelView() const { return _selectLevelView.Get(); }
  DebugPanelParams* SelectParamsView() const { return _selectParamsView.Get(); }
  DebugUserParamsCanvas* UnitParams() const { return _unitParams.Get(); }

  // Bound to the buttons of the template; callable directly, as a tap would.
  void OnClickStage();
  void OnClickParams();
  void OnClickLocation();
  void OnClickLevel();
  void OnClickReset();

  void Start() override;
  void Update() override;

 private:
  engine::Handle<engine::ui::Button> _stageButton;
  engine::Handle<engine::ui::Text> _stageText;
  engine::Handle<engine::ui::Button> _levelButton;
  engine::Handle<engine::ui::Button> _resetButton;
  engine::Handle<engine::ui::Button> _paramsButton;
  engine::Handle<engine::ui::Button> _locationButton;
  engine::Handle<DebugSelectStageView> _selectLevelView;
  engine::Handle<DebugPanelParams> _selectParamsView;
  engine::Handle<engine::GameObject> _unitParamsParent;
  engine::Handle<DebugUserParamsCanvas> _unitParams;
  bool _unitParamsPlaced = false;
};

}  // namespace org::vandrel::pellmoor::menus
