#pragma once
// A strip of multiplier tiles that spins left and slows to a stop. Run() ramps the speed up to
// 1200 UI units a second in 0.3 s, holds it for a random 1 to 1.7 s from the start, then brings it
// down to 0 over 1 s and hands the result to the callback. Each frame the strip moves left by
// speed × scaled frame time, and the first tile, once it is more than 300 units left of the strip's
// origin, wraps to 150 units after the last one (at most one tile a frame). The result is the
// multiple of the tile that stops nearest to the marker at the strip's origin; 1 for a tile that
// shows none.
//
// The tiles are children of the strip, listed left to right and spaced 150 units apart.

#include <vector>

#include "engine/core/callback.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine::ui {
class RectTransform;
}

namespace org::vandrel::corvath {

class CircleScroll final : public engine::Component {
 public:
  static constexpr float MAX_SPEED = 1200;
  static constexpr float TILE_SPACING = 150;
  static constexpr float WRAP_LEFT_OF = -300;
  static constexpr float SPEED_UP_SECONDS = 0.3f;
  static constexpr float MIN_SPIN_SECONDS = 1;
  static constexpr float MAX_SPIN_SECONDS = 1.7f;
  static constexpr float SLOW_DOWN_SECONDS = 1;
  // Where the marker stands, in the strip's parent: its middle.
  static constexpr float MARKER_X = 0;

  struct Def {
    engine::Handle<engine::ui::RectTransform> container;
    std::vector<engine::Handle<engine::ui::RectTransform>> elements;
    std::vector<int> multipliers;  // what each tile of `elements` pays, in the same order
  };

  CircleScroll();
  explicit CircleScroll(Def def);

  // Nothing while the object is inactive. A run while spinning starts over from speed 0 and
  // replaces the callback.
  void Run(engine::Callback<void(int)> callback);

  float CurrentSpeed() const { return _currentSpeed; }
  // The tiles in their current order, the leftmost first.
  const std::vector<engine::Handle<engine::ui::RectTransform>>& Elements() const { return _elements; }
  // The multiple of the tile nearest to the marker now: what a run that stopped here would give.
  int MultiplierUnderMarker() const;

  void Update() override;

 private:
  void SetCurrentSpeed(float speed) { _currentSpeed = speed; }
  void EndScroll();

  engine::Handle<engine::ui::RectTransform> _container;
  std::vector<engine::Handle<engine::ui::RectTransform>> _elements;
  std::vector<int> _multipliers;  // rotated with _elements
  float _maxSpeed = MAX_SPEED;
  engine::Callback<void(int)> _callback;
  float _currentSpeed = 0;
};

}  // namespace org::vandrel::corvath
