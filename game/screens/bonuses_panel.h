#pragma once
// The column of bonus buttons down the left edge. When it starts it resumes every bonus with
// stored remaining time, top down; then, every 5 to 9 whole seconds of game time (drawn anew each
// time from the engine's generator), it offers one of the hidden bonuses, chosen at random, at the
// first free slot, but only while a rewarded video is available. When a button has slid out the
// others close up, keeping their order. The stage's end freezes the column: the win menu reloads
// the scene, and the new column resumes from the stored times.
//
// Slot i, 0 at the top, is (0, -HEIGHT × i) in the column's rectangle.
//
// The stage lives in a later library than the screens, so the game scene connects its end:
//
//   stage.OnEnd().Subscribe(engine::Action::Bind(&panel, &BonusesPanel::OnStageEnd));

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "game/screens/multiplier_bonus.h"

namespace org::vandrel::corvath {

class BonusesPanel final : public engine::Component {
 public:
  static constexpr float HEIGHT = 144;  // UI units between slots
  // Whole seconds between two offers, both ends included.
  static constexpr int MIN_CHECK_SECONDS = 5;
  static constexpr int MAX_CHECK_SECONDS = 9;

  struct Def {
    std::vector<engine::Handle<MultiplierBonus>> multiplierBonuses;  // one per kind, in resume order
  };

  BonusesPanel();
  explicit BonusesPanel(Def def);

  static engine::Vector2 SlotPosition(int slot) { return {0, -HEIGHT * static_cast<float>(slot)}; }

  // Freezes every button and stops the offers; nothing more happens until the scene goes.
  void OnStageEnd();

  // The buttons placed in the column, in the order they were shown; gone ones are skipped.
  std::vector<MultiplierBonus*> VisibleBonuses() const;

  void Start() override;

 private:
  void Check();
  void ScheduleCheck();
  void OnHideComplete(MultiplierBonus& bonus);
  // The slot after the buttons that are on screen.
  engine::Vector2 FreePosition() const;
  void ShowInColumn(MultiplierBonus& bonus);

  std::vector<engine::Handle<MultiplierBonus>> _multiplierBonuses;
  std::vector<engine::Handle<MultiplierBonus>> _visibleBonuses;
};

}  // namespace org::vandrel::corvath
