#pragma once
// The running state machine behind an animator: parameter values, the state playing, and the blend
// into the next one. Works on indices of its graph; the animator turns names into them.

#include <vector>

#include "engine/anim/animator_state_info.h"
#include "engine/anim/controller_graph.h"
#include "engine/anim/transition_rules.h"

namespace engine::anim {

class StateMachine {
 public:
  // Starts in the default state with every parameter at its default.
  explicit StateMachine(ControllerGraph graph);

  const ControllerGraph& Graph() const { return _graph; }

  // Plays on by `seconds` × `speed`, then fires at most one ready transition.
  void Advance(float seconds, float speed);
  // Jumps to `state` at once, ending any blend.
  void Play(int state, float normalizedTime);
  // Back to the default state; parameter values are kept.
  void Restart();

  ParameterValue& Value(int parameter) { return _values[parameter]; }
  const ParameterValue& Value(int parameter) const { return _values[parameter]; }

  AnimatorStateInfo CurrentInfo() const { return Info(_current); }
  // The state being blended into; no name outside a blend.
  AnimatorStateInfo NextInfo() const { return Info(_next); }
  bool InTransition() const { return _next.state >= 0; }

 private:
  struct Playing {
    int state = -1;
    double seconds = 0;  // played time at speed 1
    double before = 0;   // `seconds` at the start of the last step
  };

  double Length(int state) const;
  double Normalized(double seconds, int state) const { return seconds / Length(state); }
  void Step(Playing& playing, double seconds) const;
  AnimatorStateInfo Info(const Playing& playing) const;
  bool Ready(const ResolvedTransition& transition) const;
  void Fire(const ResolvedTransition& transition);
  void FireFirstReady();

  ControllerGraph _graph;
  std::vector<ParameterValue> _values;
  Playing _current;
  Playing _next;
  double _blendElapsed = 0;
  double _blendDuration = 0;
};

}  // namespace engine::anim
