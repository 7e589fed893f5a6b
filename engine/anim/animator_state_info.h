#pragma once
// What an animator reports about a state it plays.

#include <string>
#include <string_view>

namespace engine::anim {

struct AnimatorStateInfo {
  std::string name;  // empty: no state (no controller, or no next state outside a blend)
  // Played time over the clip length. It keeps growing: 1 when the clip has played once, looping
  // or not; for a looping state the whole part counts the loops and the fraction is the position.
  float normalizedTime = 0;
  float length = 0;  // seconds of the clip at speed 1
  bool loop = false;

  bool IsName(std::string_view stateName) const { return !name.empty() && name == stateName; }
};

}  // namespace engine::anim
