#include "game/army/weapon_effect.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "framework/core/tween_coroutine.h"

namespace {

// Plays a flight and destroys the shot once it has ended.
class FlyThenEnd final : public engine::Routine {
 public:
  FlyThenEnd(std::unique_ptr<engine::Routine> flight, engine::GameObject& shot) : _flight(std::move(flight)), _shot(&shot) {}

  engine::Wait Step(const engine::Time& time) override {
    engine::Wait wait = _flight->Step(time);
    if (wait.GetKind() == engine::Wait::Kind::DONE && _shot) _shot->Destroy();
    return wait;
  }

 private:
  std::unique_ptr<engine::Routine> _flight;
  engine::Handle<engine::GameObject> _shot;
};

}  // namespace

void WeaponEffect::Init(const engine::Transform& spawnTr, engine::Vector3 endPos) {
  _startPos = spawnTr.Position();
  _endPos = endPos;
  _launched = false;
  if (IsActiveAndEnabled()) Launch();
}

void WeaponEffect::Start() {
  if (!_launched) Launch();
}

void WeaponEffect::Launch() {
  _launched = true;
  StopAllRoutines();
  engine::Transform& transform = GetTransform();
  transform.SetPosition(_startPos);
  const engine::Vector3 way = _endPos - _startPos;
  if (way.SqrLength() > 1e-12f) transform.SetRotation(engine::Quaternion::LookRotation(way));
  // A target at the muzzle gives a zero-length flight, which ends at once.
  const float duration = way.Length() / SPEED;
  StartRoutine(std::make_unique<FlyThenEnd>(TweenCoroutine::MoveTo(transform, _endPos, duration), Owner()));
}
