#pragma once
// When a transition is ready: its conditions against the parameter values, and its exit time
// against how far the source state played in this step.

#include <vector>

#include "engine/anim/controller_graph.h"

namespace engine::anim {

// The live value of one parameter; only the member of its type is used.
struct ParameterValue {
  bool flag = false;  // TRIGGER: set; BOOL: the value
  int integer = 0;
  float number = 0;
};

bool ConditionHolds(const ResolvedCondition& condition, const std::vector<ParameterValue>& values);

// `before` and `after`: the source state's normalised time at the start and end of this step.
bool ExitTimeReached(double before, double after, float exitTime, bool loop);

}  // namespace engine::anim
