/*
 * Runs the clock of a burst: Play restarts it with a new seed, Update advances it, and reaching
 * the duration either loops or stops and applies the stop action to the owner.
 */
#include "engine/render/particle_effect.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace engine::render {

void ParticleEffect::Play() {
  _playing = true;
  _time = 0;
  ++_playCount;
  _seed = _seed * 747796405u + 2891336453u + static_cast<std::uint32_t>(_playCount);
}

void ParticleEffect::Stop() { _playing = false; }

void ParticleEffect::OnEnable() {
  if (_settings.playOnEnable) Play();
}

void ParticleEffect::OnDisable() { _playing = false; }

void ParticleEffect::Update() {
  if (!_playing) return;
  _time += GetTime().DeltaTime();
  if (_time < _settings.duration) return;
  if (_settings.loop) {
    // Time past the duration is dropped, and returning here means a looping effect doesn't reach
    // its stop action.
    Play();
    return;
  }
  _playing = false;
  switch (_settings.stopAction) {
    case StopAction::NONE: break;
    case StopAction::DEACTIVATE: Owner().SetActive(false); break;
    case StopAction::DESTROY: Owner().Destroy(); break;
  }
}

}  // namespace engine::render
