#pragma once
// A controller definition with its names resolved to indices, so that a running animator never
// compares strings while it steps. Building reports every bad reference as a readable problem.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"

namespace engine::anim {

struct ResolvedCondition {
  int parameter = 0;
  ParameterType type = ParameterType::TRIGGER;
  ConditionMode mode = ConditionMode::IF;
  float threshold = 0;
};

struct ResolvedTransition {
  int from = -1;  // -1: from any state
  int to = 0;
  std::vector<ResolvedCondition> conditions;
  std::optional<float> exitTime;
  float duration = 0;
  bool canTransitionToSelf = true;
};

class ControllerGraph {
 public:
  // Appends one line per bad reference to `problems`; a transition with one is dropped.
  ControllerGraph(std::shared_ptr<const AnimatorController> controller, std::vector<std::string>& problems);

  const AnimatorController& Definition() const { return *_controller; }
  const std::shared_ptr<const AnimatorController>& Shared() const { return _controller; }
  // -1 when there is no such name; the first of duplicate names wins.
  int FindState(std::string_view name) const;
  int FindParameter(std::string_view name) const;
  // -1 when the controller has no states.
  int DefaultState() const { return _defaultState; }
  // The FLOAT parameter multiplying the state's speed, or -1.
  int SpeedParameter(int state) const { return _speedParameters[state]; }
  const std::vector<ResolvedTransition>& AnyStateTransitions() const { return _anyState; }
  const std::vector<ResolvedTransition>& TransitionsFrom(int state) const { return _fromState[state]; }

 private:
  std::optional<ResolvedCondition> Resolve(const ConditionDef& condition, std::string& problem) const;
  void AddTransition(const TransitionDef& transition, std::vector<std::string>& problems);

  std::shared_ptr<const AnimatorController> _controller;
  int _defaultState = -1;
  std::vector<int> _speedParameters;
  std::vector<ResolvedTransition> _anyState;
  std::vector<std::vector<ResolvedTransition>> _fromState;
};

}  // namespace engine::anim
