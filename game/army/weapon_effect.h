#pragma once
// One shot in flight: it leaves the muzzle, flies straight to the target at SPEED, pointing along
// its way, and ends itself on arrival, so shots never pile up. The soldier has dealt the damage
// already; the shot only shows it.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class Transform;
}

class WeaponEffect : public engine::Component {
 public:
  // Units per second.
  static constexpr float SPEED = 100;

  // Starts the flight from where `spawnTr` is now to `endPos`. Given before the effect is
  // active, it flies from its first activation on.
  void Init(const engine::Transform& spawnTr, engine::Vector3 endPos);

  engine::Vector3 StartPos() const { return _startPos; }
  engine::Vector3 EndPos() const { return _endPos; }

  void Start() override;

 private:
  void Launch();

  engine::Vector3 _startPos;
  engine::Vector3 _endPos;
  bool _launched = false;
};
