#pragma once
// How loud a 3-D sound is in each ear: fainter with distance from the listener, and panned by
// where it lies along the listener's right.

#include "engine/core/math.h"

namespace engine::audio {

struct Listener {
  Vector3 position;
  Vector3 right = Vector3::Right();
};

struct StereoGains {
  float left = 1;
  float right = 1;
};

// Full within `minDistance`, then falling as minDistance / distance and faded out to silence at
// `maxDistance`. A sound straight ahead or behind is full in both ears; one fully to the side is
// silent in the far ear.
StereoGains SpatialGains(Vector3 source, float minDistance, float maxDistance, const Listener& listener);

}  // namespace engine::audio
