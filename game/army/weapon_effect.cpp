#include "game/army/weapon_effect.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/army/weapon.h"

void WeaponEffect::Init(const engine::Transform& spawnTr, engine::Vector3 endPos, engine::Handle<Weapon> home) {
  _startPos = spawnTr.Position();
  _endPos = endPos;
  _home = std::move(home);
  _launched = false;
  _flying = false;
  if (IsActiveAndEnabled()) Launch();
}

void WeaponEffect::Start() {
  if (!_launched) Launch();
}

void WeaponEffect::Launch() {
  _launched = true;
  engine::Transform& transform = GetTransform();
  transform.SetPosition(_startPos);
  const engine::Vector3 way = _endPos - _startPos;
  if (way.SqrLength() > 1e-12f) transform.SetRotation(engine::Quaternion::LookRotation(way));
  _duration = way.Length() / SPEED;
  _elapsed = 0;
  _flying = true;
  // A target at the muzzle gives a zero-length flight, which ends at once; so does a NaN one.
  if (!(_duration > 0)) Land();
}

void WeaponEffect::Update() {
  if (!_flying) return;
  // The frame at the target is shown before the shot ends.
  if (_elapsed >= _duration) {
    Land();
    return;
  }
  _elapsed += GetTime().DeltaTime();
  const float done = std::min(1.0f, static_cast<float>(_elapsed / _duration));
  GetTransform().SetPosition(engine::Vector3::Lerp(_startPos, _endPos, done));
}

void WeaponEffect::Land() {
  _flying = false;
  if (Weapon* home = _home.Get()) home->TakeBack(*this);
  else Owner().Destroy();
}
