/*
 * Turns one accepted tap into two pointer events on successive BeforeFrame calls; _position holds
 * the tap until its release has gone out.
 */
#include "app/ui_tapper.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace corvath {

bool UiTapper::Tap(const engine::ui::RectTransform& target) {
  if (Busy() || !target.Owner().ActiveInHierarchy()) return false;
  const engine::Rect rect = target.ScreenRect();
  const engine::Vector2 centre = rect.Center();
  const engine::AppInfo& app = _engine.App();
  // On a screen 640 wide, a centre at x = 639.5 passes and one at 640 is refused.
  if (centre.x < 0 || centre.y < 0 || centre.x >= static_cast<float>(app.screenWidth) ||
      centre.y >= static_cast<float>(app.screenHeight))
    return false;
  _position = centre;
  _downSent = false;
  return true;
}

void UiTapper::BeforeFrame() {
  if (!_position) return;
  _engine.GetInput().PushPointer(
      {.phase = _downSent ? engine::PointerPhase::UP : engine::PointerPhase::DOWN, .position = *_position});
  if (_downSent) _position.reset();
  else _downSent = true;
}

}  // namespace corvath
