#pragma once
// A burst of particles that plays when its object becomes active (or on Play) and, when its life is
// over, stops, destroying its object if asked to, so that spawned effects never pile up. Particles
// are not simulated one by one: a burst is a fixed function of its settings, its seed and the time
// since it started, which the frame builder evaluates; headless runs only keep the clock.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine::render {

enum class StopAction { NONE, DEACTIVATE, DESTROY };

struct ParticleSettings {
  int count = 20;              // particles in one burst
  float duration = 1;          // seconds from the start to the last particle's end
  float lifetime = 0.8f;       // seconds each particle lives
  float startSpeed = 5;        // world units per second, in random directions within the cone
  float coneDegrees = 180;     // half-angle around the object's +y; 180 is every direction
  float startSize = 0.2f;      // world units
  float gravity = 9.8f;        // world units per second squared, pulling down
  Color startColor{1, 0.9f, 0.4f, 1};
  Color endColor{1, 0.3f, 0.1f, 0};
  bool loop = false;           // start again when the duration is over, and never stop by itself
  bool playOnEnable = true;
  StopAction stopAction = StopAction::NONE;
};

class ParticleEffect : public Component {
 public:
  ParticleSettings& Settings() { return _settings; }
  const ParticleSettings& Settings() const { return _settings; }
  void SetSettings(const ParticleSettings& settings) { _settings = settings; }

  void Play();
  void Stop();
  bool IsPlaying() const { return _playing; }
  // Scaled seconds since the current burst started.
  float Time() const { return _time; }
  // Changes with every Play, so each burst looks different.
  std::uint32_t Seed() const { return _seed; }
  int PlayCount() const { return _playCount; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  ParticleSettings _settings;
  bool _playing = false;
  float _time = 0;
  std::uint32_t _seed = 0;
  int _playCount = 0;
};

}  // namespace engine::render
