/*
 * Spins a strip of tiles by moving their container left and reports what the tile at the marker
 * pays. Run() starts two speed tweens that write _currentSpeed; Update() turns that speed into
 * movement and sends the leading tile to the tail. When the second tween ends, EndScroll()
 * measures the tiles and calls the callback. _elements and _multipliers are rotated together, so
 * an index means the same tile in both.
 */
#include "game/screens/circle_scroll.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/log.h"
#include "framework/core/tween_coroutine.h"

namespace org::vandrel::corvath {

using framework::Log;

CircleScroll::CircleScroll() : CircleScroll(Def{}) {}

CircleScroll::CircleScroll(Def def)
    : _container(std::move(def.container)), _elements(std::move(def.elements)), _multipliers(std::move(def.multipliers)) {
  // A tile without a multiple pays once.
  _multipliers.resize(_elements.size(), 1);
}

void CircleScroll::Run(engine::Callback<void(int)> callback) {
  if (!Owner().ActiveInHierarchy()) return;
  Log::E("CircleScroll.Run");
  _callback = std::move(callback);
  // Without this, an earlier run's tweens would go on writing the speed, and its end would fire
  // the new callback early.
  StopAllRoutines();
  const float spin = GetEngine().GetRandom().Range(MIN_SPIN_SECONDS, MAX_SPIN_SECONDS);
  const auto setSpeed = engine::Callback<void(float)>::Bind(this, &CircleScroll::SetCurrentSpeed);
  StartRoutine(TweenCoroutine::ToValue(setSpeed, 0, _maxSpeed, SPEED_UP_SECONDS));
  // The delay counts from the start and is at least 1 s, so the 0.3 s ramp is over before braking
  // begins; a delay of 1.4 s ends the run after about 2.4 s.
  StartRoutine(TweenCoroutine::ToValue(setSpeed, _maxSpeed, 0, SLOW_DOWN_SECONDS, spin,
                                       engine::Action::Bind(this, &CircleScroll::EndScroll)));
}

void CircleScroll::Update() {
  // A still strip must not touch its position: setting it lays out every tile again.
  const float step = _currentSpeed * GetTime().DeltaTime();
  if (step == 0) return;
  engine::ui::RectTransform* container = _container.Get();
  if (!container) return;
  engine::Vector2 position = container->AnchoredPosition();
  position.x -= step;
  container->SetAnchoredPosition(position);

  if (_elements.size() < 2) return;
  engine::ui::RectTransform* first = _elements.front().Get();
  engine::ui::RectTransform* last = _elements.back().Get();
  if (!first || !last) return;
  // Tile positions are relative to the container: with it at -310, a first tile at 0 stands at
  // -310 and wraps; with five tiles its new place is 600 + 150 = 750.
  if (position.x + first->AnchoredPosition().x >= WRAP_LEFT_OF) return;
  first->SetAnchoredPosition({last->AnchoredPosition().x + TILE_SPACING, first->AnchoredPosition().y});
  std::rotate(_elements.begin(), _elements.begin() + 1, _elements.end());
  std::rotate(_multipliers.begin(), _multipliers.begin() + 1, _multipliers.end());
}

int CircleScroll::MultiplierUnderMarker() const {
  const engine::ui::RectTransform* container = _container.Get();
  if (!container) return 1;
  int multiplier = 1;
  float nearest = std::numeric_limits<float>::infinity();
  for (std::size_t i = 0; i < _elements.size(); ++i) {
    const engine::ui::RectTransform* tile = _elements[i].Get();
    if (!tile) continue;
    const float distance = std::abs(container->AnchoredPosition().x + tile->AnchoredPosition().x - MARKER_X);
    // On equal distances the tile earlier in the list wins: of tiles at -75 and 75, the left one
    // pays.
    if (distance >= nearest) continue;
    nearest = distance;
    multiplier = _multipliers[i];
  }
  return multiplier;
}

void CircleScroll::EndScroll() {
  // Taken first: the callback may start the next run.
  engine::Callback<void(int)> callback = std::move(_callback);
  _callback = nullptr;
  if (callback) callback(MultiplierUnderMarker());
}

}  // namespace org::vandrel::corvath
