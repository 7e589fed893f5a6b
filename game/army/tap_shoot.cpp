/*
 * Answers a press with a pooled marker and an attack, each skipped on its own when missing.
 */
#include "game/army/tap_shoot.h"

#include "engine/core/game_object.h"

void TapShoot::Start() {
  _root = Owner().GetComponentInParent<engine::ui::UiRoot>();
  _tapsPool = ObjectsPool<TapView>::NewInstance(POOL_SIZE, _tapMarkerTemplate, &Owner());
}

void TapShoot::OnPointerDown(const engine::ui::PointerEventData& data) {
  if (TapView* marker = _tapsPool.Pop()) {
    // With a scale factor of 2, a press at x = 300 puts the marker at 150.
    const float scale = _root ? _root->ScaleFactor() : 1.0f;
    marker->Show(data.position / scale, TapView::EndShowCallback::Bind(this, &TapShoot::OnEndShow));
  }
  if (Unit* unit = _unit.Get(); unit && unit->AttackAction()) unit->AttackAction()->Attack(false);
}
