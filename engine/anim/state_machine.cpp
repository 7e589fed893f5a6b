/*
 * Plays the current state, and the one being blended into, then lets at most one transition fire.
 * Advance drives it: Step moves the clocks, a finished blend promotes _next to _current, and
 * FireFirstReady asks Ready about the candidates in order and hands the first match to Fire. A
 * _next.state of -1 means no blend, so the blend timers matter only while it is set.
 */
#include "engine/anim/state_machine.h"

#include <algorithm>

namespace engine::anim {

StateMachine::StateMachine(ControllerGraph graph) : _graph(std::move(graph)) {
  // Pushed in definition order, so that a parameter's index in the graph is also its index in
  // _values.
  for (const ParameterDef& parameter : _graph.Definition().parameters)
    _values.push_back({.flag = parameter.type == ParameterType::BOOL && parameter.defaultBool,
                       .integer = parameter.defaultInt,
                       .number = parameter.defaultFloat});
  Restart();
}

void StateMachine::Restart() {
  _current = {.state = _graph.DefaultState()};
  _next = {};
}

void StateMachine::Play(int state, float normalizedTime) {
  // A start of 0.5 in a 2 second clip gives 1 second; a negative start is clamped to 0.
  _current = {.state = state, .seconds = std::max(0.0, normalizedTime * Length(state))};
  _current.before = _current.seconds;
  _next = {};
}

void StateMachine::Advance(float seconds, float speed) {
  if (_current.state < 0) return;
  const double scaled = static_cast<double>(seconds) * speed;
  Step(_current, scaled);
  if (InTransition()) {
    Step(_next, scaled);
    _blendElapsed += std::max(0.0, scaled);
    // Triggers set during a blend stay set, because Fire is not reached. When the blend ends, the
    // new state keeps the time it gained meanwhile, and its transitions are tried in this same
    // call.
    if (_blendElapsed < _blendDuration) return;  // a blend is not interrupted
    _current = _next;
    _next = {};
  }
  FireFirstReady();
}

double StateMachine::Length(int state) const {
  const float length = _graph.Definition().states[state].length;
  return length > 0 ? length : 1.0;
}

void StateMachine::Step(Playing& playing, double seconds) const {
  const StateDef& state = _graph.Definition().states[playing.state];
  const int multiplier = _graph.SpeedParameter(playing.state);
  const double rate = state.speed * (multiplier >= 0 ? _values[multiplier].number : 1.0f);
  playing.before = playing.seconds;
  // Played backwards, a state stops at its start.
  playing.seconds = std::max(0.0, playing.seconds + seconds * rate);
}

AnimatorStateInfo StateMachine::Info(const Playing& playing) const {
  if (playing.state < 0) return {};
  const StateDef& state = _graph.Definition().states[playing.state];
  return {.name = state.name,
          .normalizedTime = static_cast<float>(Normalized(playing.seconds, playing.state)),
          .length = state.length,
          .loop = state.loop};
}

bool StateMachine::Ready(const ResolvedTransition& transition) const {
  if (transition.from < 0 && !transition.canTransitionToSelf && transition.to == _current.state) return false;
  if (transition.exitTime) {
    const bool loop = _graph.Definition().states[_current.state].loop;
    // Both ends of the last step are needed, because a looping state's exit point counts only in
    // the step that passes it.
    const double before = Normalized(_current.before, _current.state);
    const double after = Normalized(_current.seconds, _current.state);
    if (!ExitTimeReached(before, after, *transition.exitTime, loop)) return false;
  }
  return std::all_of(transition.conditions.begin(), transition.conditions.end(),
                     [this](const ResolvedCondition& condition) { return ConditionHolds(condition, _values); });
}

void StateMachine::Fire(const ResolvedTransition& transition) {
  // Triggers are cleared when the transition starts, even if a blend follows, so one set again
  // during the blend survives it.
  for (const ResolvedCondition& condition : transition.conditions)
    if (condition.type == ParameterType::TRIGGER) _values[condition.parameter].flag = false;
  if (transition.duration <= 0) {
    _current = {.state = transition.to};
    return;
  }
  _next = {.state = transition.to};
  _blendElapsed = 0;
  _blendDuration = transition.duration;
}

void StateMachine::FireFirstReady() {
  for (const auto* transitions : {&_graph.AnyStateTransitions(), &_graph.TransitionsFrom(_current.state)}) {
    for (const ResolvedTransition& transition : *transitions) {
      if (!Ready(transition)) continue;
      Fire(transition);
      return;
    }
  }
}

}  // namespace engine::anim
