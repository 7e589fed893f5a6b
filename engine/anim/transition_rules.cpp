#include "engine/anim/transition_rules.h"

#include <algorithm>
#include <cmath>

namespace engine::anim {

bool ConditionHolds(const ResolvedCondition& condition, const std::vector<ParameterValue>& values) {
  const ParameterValue& value = values[condition.parameter];
  // Compared as doubles: exact for every int and float, and no overflowing cast of a huge threshold.
  double number = condition.type == ParameterType::INT ? value.integer : value.number;
  const double threshold = condition.threshold;
  switch (condition.mode) {
    case ConditionMode::IF: return value.flag;
    case ConditionMode::IF_NOT: return !value.flag;
    case ConditionMode::EQUALS: return number == threshold;
    case ConditionMode::NOT_EQUAL: return number != threshold;
    case ConditionMode::GREATER: return number > threshold;
    case ConditionMode::LESS: return number < threshold;
  }
  return false;
}

bool ExitTimeReached(double before, double after, float exitTime, bool loop) {
  if (!loop || exitTime <= 0 || exitTime >= 1) return after >= exitTime;
  // A looping state offers a fractional exit time once per loop: the first point exitTime + k
  // (k = 0, 1, ...) past `before` must fall inside this step.
  const double nextLoop = std::max(0.0, std::floor(before - exitTime) + 1);
  return exitTime + nextLoop <= after;
}

}  // namespace engine::anim
