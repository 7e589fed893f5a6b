/*
 * Turns the names of a controller definition into indices once, at construction. The constructor
 * reports duplicate names first, then stores one speed-parameter index per state, picks the
 * default state and finally resolves the transitions in their written order. AddTransition calls
 * Resolve for the conditions and files the result under any-state or under its source state; order
 * inside each list is kept, because the first ready transition fires. Bad references become lines
 * in `problems` and do not stop the construction.
 */
#include "engine/anim/controller_graph.h"

#include <cmath>
#include <set>

namespace engine::anim {
namespace {

// INT is written as an exclusion, so a mode added to ConditionMode would be accepted for integers
// unless that line changes too.
bool ModeFits(ParameterType type, ConditionMode mode) {
  switch (type) {
    case ParameterType::TRIGGER: return mode == ConditionMode::IF;
    case ParameterType::BOOL: return mode == ConditionMode::IF || mode == ConditionMode::IF_NOT;
    case ParameterType::INT: return mode != ConditionMode::IF && mode != ConditionMode::IF_NOT;
    case ParameterType::FLOAT: return mode == ConditionMode::GREATER || mode == ConditionMode::LESS;
  }
  return false;
}

std::string Describe(const TransitionDef& transition) {
  return "transition " + (transition.from.empty() ? std::string("(any state)") : transition.from) + " -> " + transition.to;
}

template <class Def>
void ReportDuplicates(const std::vector<Def>& defs, const char* kind, std::vector<std::string>& problems) {
  // insert() gives false in `second` for a name already seen, so three states of one name give two
  // lines.
  std::set<std::string> seen;
  for (const Def& def : defs)
    if (!seen.insert(def.name).second) problems.push_back(std::string("two ") + kind + "s named \"" + def.name + "\"; the first is used");
}

}  // namespace

// A null controller is replaced by an empty definition, so _controller is never null afterwards;
// such a graph has no states and a default state of -1.
ControllerGraph::ControllerGraph(std::shared_ptr<const AnimatorController> controller, std::vector<std::string>& problems)
    : _controller(controller ? std::move(controller) : std::make_shared<const AnimatorController>()) {
  const AnimatorController& definition = *_controller;
  ReportDuplicates(definition.states, "state", problems);
  ReportDuplicates(definition.parameters, "parameter", problems);
  // Sized before any transition is added, since AddTransition indexes it by source state.
  _fromState.resize(definition.states.size());

  for (const StateDef& state : definition.states) {
    int speed = -1;
    if (!state.speedParameter.empty()) {
      speed = FindParameter(state.speedParameter);
      if (speed < 0 || definition.parameters[speed].type != ParameterType::FLOAT) {
        problems.push_back("state \"" + state.name + "\": no float parameter \"" + state.speedParameter + "\" for its speed; it plays at its own speed");
        speed = -1;
      }
    }
    // Pushed for each state, even as -1, so that positions here match the state indices.
    _speedParameters.push_back(speed);
  }

  if (!definition.states.empty()) {
    _defaultState = definition.defaultState.empty() ? 0 : FindState(definition.defaultState);
    if (_defaultState < 0) {
      problems.push_back("no default state \"" + definition.defaultState + "\"; the first state is used");
      _defaultState = 0;
    }
  }

  for (const TransitionDef& transition : definition.transitions) AddTransition(transition, problems);
}

int ControllerGraph::FindState(std::string_view name) const {
  const auto& states = _controller->states;
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

int ControllerGraph::FindParameter(std::string_view name) const {
  const auto& parameters = _controller->parameters;
  for (std::size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

std::optional<ResolvedCondition> ControllerGraph::Resolve(const ConditionDef& condition, std::string& problem) const {
  const int index = FindParameter(condition.parameter);
  if (index < 0) {
    problem = "no parameter \"" + condition.parameter + "\"";
    return std::nullopt;
  }
  const ParameterType type = _controller->parameters[index].type;
  if (!ModeFits(type, condition.mode)) {
    problem = "the condition does not fit the " + std::string(ToString(type)) + " \"" + condition.parameter + "\"";
    return std::nullopt;
  }
  float threshold = condition.threshold;
  // std::round takes halves away from zero: 1.6 becomes 2, and 2.5 becomes 3.
  if (type == ParameterType::INT) threshold = std::round(threshold);
  return ResolvedCondition{.parameter = index, .type = type, .mode = condition.mode, .threshold = threshold};
}

void ControllerGraph::AddTransition(const TransitionDef& transition, std::vector<std::string>& problems) {
  ResolvedTransition resolved{.exitTime = transition.exitTime,
                              .duration = transition.duration,
                              .canTransitionToSelf = transition.canTransitionToSelf};
  std::string problem;
  resolved.from = transition.from.empty() ? -1 : FindState(transition.from);
  resolved.to = FindState(transition.to);
  // The first problem found is the one reported: later checks are skipped once it is set, so a
  // transition yields at most one line.
  if (!transition.from.empty() && resolved.from < 0) problem = "no state \"" + transition.from + "\"";
  if (problem.empty() && resolved.to < 0) problem = "no state \"" + transition.to + "\"";
  for (const ConditionDef& condition : transition.conditions) {
    if (!problem.empty()) break;
    if (auto found = Resolve(condition, problem)) resolved.conditions.push_back(*found);
  }
  if (!problem.empty()) {
    problems.push_back(Describe(transition) + ": " + problem + "; dropped");
    return;
  }
  if (resolved.from < 0) {
    _anyState.push_back(std::move(resolved));
  } else {
    _fromState[resolved.from].push_back(std::move(resolved));
  }
}

}  // namespace engine::anim
