/*
 * Works out a burst's particles straight from the time, keeping nothing between calls: start
 * delay, direction and speed come from hashing the seed with the particle's index, so later times
 * continue the same flights. The effect overload feeds in a playing effect's settings, seed, clock
 * and transform. Results are appended, so several bursts can gather in one vector.
 */
#include "engine/render/particle_burst.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"

namespace engine::render {

namespace {

// A well-mixed 32-bit hash, so each (seed, particle, channel) gets its own uniform number.
float Unit(std::uint32_t seed, std::uint32_t particle, std::uint32_t channel) {
  std::uint32_t h = seed ^ (particle * 0x9E3779B9u) ^ (channel * 0x85EBCA6Bu);
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  // A float holds any 24-bit integer exactly, so dropping the low 8 bits keeps the result strictly
  // below 1.
  return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

}  // namespace

void EvaluateBurst(const ParticleSettings& settings, std::uint32_t seed, float time, Vector3 origin, Quaternion rotation,
                   std::vector<Particle>& out) {
  // The negated comparisons also turn away NaN, and a zero lifetime would divide by zero below.
  if (settings.count <= 0 || !(settings.lifetime > 0) || !(time >= 0)) return;
  // The defaults give 1 − 0.8 = 0.2 seconds of staggered starts; a lifetime longer than the
  // duration makes every particle start at once.
  const float spread = std::max(0.0f, settings.duration - settings.lifetime);
  const float cosCone = std::cos(std::clamp(settings.coneDegrees, 0.0f, 180.0f) * DEG_TO_RAD);
  for (int i = 0; i < settings.count; ++i) {
    const auto index = static_cast<std::uint32_t>(i);
    const float age = time - spread * Unit(seed, index, 0);
    if (age < 0 || age >= settings.lifetime) continue;
    // Uniform over the spherical cap: cos θ uniform between cos(cone) and 1.
    const float cosTheta = Lerp(cosCone, 1.0f, Unit(seed, index, 1));
    const float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
    const float phi = 2 * PI * Unit(seed, index, 2);
    const Vector3 direction = rotation * Vector3{sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi)};
    const float speed = settings.startSpeed * Lerp(0.6f, 1.0f, Unit(seed, index, 3));
    const float t = age / settings.lifetime;
    out.push_back({.position = origin + direction * (speed * age) - Vector3::Up() * (0.5f * settings.gravity * age * age),
                   .size = settings.startSize * (1 - 0.5f * t),
                   .color = Color::Lerp(settings.startColor, settings.endColor, t)});
  }
}

void EvaluateBurst(const ParticleEffect& effect, std::vector<Particle>& out) {
  if (!effect.IsPlaying()) return;
  // The transform is read afresh on each call, so a moving or turning emitter carries its airborne
  // particles along.
  const Transform& transform = effect.Owner().GetTransform();
  EvaluateBurst(effect.Settings(), effect.Seed(), effect.Time(), transform.Position(), transform.Rotation(), out);
}

}  // namespace engine::render
