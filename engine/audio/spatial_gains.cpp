/*
 * Turns a source's offset from the listener into one distance level, then lowers the ear on the
 * far side.
 */
#include "engine/audio/spatial_gains.h"

#include <algorithm>
#include <cmath>

namespace engine::audio {

StereoGains SpatialGains(Vector3 source, float minDistance, float maxDistance, const Listener& listener) {
  const Vector3 offset = source - listener.position;
  const float distance = offset.Length();
  const float nearest = std::max(minDistance, 1e-3f);
  const float farthest = std::max(maxDistance, nearest);
  // Written negated so a NaN distance is silent too. It also keeps equal limits from reaching the
  // division by their difference.
  if (!(distance < farthest)) return {0, 0};
  float level = 1;
  if (distance > nearest) level = nearest / distance * (farthest - distance) / (farthest - nearest);
  const float side = listener.right.Length();
  const float pan = distance > 1e-4f && side > 1e-6f ? std::clamp(Vector3::Dot(offset, listener.right) / (distance * side), -1.0f, 1.0f) : 0;
  // A pan of 0.5 gives left 0.5 and right 1.
  return {level * std::min(1.0f, 1 - pan), level * std::min(1.0f, 1 + pan)};
}

}  // namespace engine::audio
