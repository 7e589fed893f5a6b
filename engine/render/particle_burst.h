#pragma once
// Where the particles of a burst are at a given moment. A burst is a fixed function of its
// settings, its seed and the time since it started, so the frame builder evaluates it each frame
// instead of simulating particles, and the same burst looks the same on every backend.

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/particle_effect.h"

namespace engine::render {

struct Particle {
  Vector3 position;  // world units
  float size = 0;    // edge, world units
  Color color;
};

// Appends to `out` the particles alive `time` seconds into the burst emitted at `origin` with the
// emitter turned by `rotation` (the cone opens around its +y). Particle i starts at a random moment
// within the first (duration − lifetime) seconds, flies in a random direction of the cone at 60 to
// 100 % of the start speed, falls with gravity, fades from the start to the end colour and shrinks
// to half its size over its lifetime.
void EvaluateBurst(const ParticleSettings& settings, std::uint32_t seed, float time, Vector3 origin, Quaternion rotation,
                   std::vector<Particle>& out);

// The burst of a playing effect as it stands now; nothing when it is not playing.
void EvaluateBurst(const ParticleEffect& effect, std::vector<Particle>& out);

}  // namespace engine::render
