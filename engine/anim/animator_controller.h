#pragma once
// The definition of an animation state machine: parameters, the states of its one layer and the
// transitions between them. Built in code, then shared read-only by every animator that plays it
// (hold it in a std::shared_ptr<const AnimatorController>). Names are checked when an animator
// takes the controller; a bad reference is logged there and its transition dropped.

#include <optional>
#include <string>
#include <vector>

namespace engine::anim {

enum class ParameterType { TRIGGER, BOOL, INT, FLOAT };

inline const char* ToString(ParameterType type) {
  switch (type) {
    case ParameterType::TRIGGER: return "trigger";
    case ParameterType::BOOL: return "bool";
    case ParameterType::INT: return "int";
    case ParameterType::FLOAT: return "float";
  }
  return "parameter";
}

struct ParameterDef {
  std::string name;
  ParameterType type = ParameterType::TRIGGER;
  bool defaultBool = false;  // BOOL only; a trigger always starts unset
  int defaultInt = 0;        // INT only
  float defaultFloat = 0;    // FLOAT only
};

struct StateDef {
  std::string name;
  // Seconds of the clip at speed 1. At or below 0 (no clip) the state lasts 1 second.
  float length = 1;
  bool loop = false;
  float speed = 1;
  // A FLOAT parameter that multiplies `speed`; empty for none.
  std::string speedParameter;
};

// TRIGGER takes IF; BOOL takes IF / IF_NOT; INT takes EQUALS, NOT_EQUAL, GREATER, LESS against the
// threshold rounded to a whole number; FLOAT takes GREATER / LESS.
enum class ConditionMode { IF, IF_NOT, EQUALS, NOT_EQUAL, GREATER, LESS };

struct ConditionDef {
  std::string parameter;
  ConditionMode mode = ConditionMode::IF;
  float threshold = 0;
};

struct TransitionDef {
  std::string from;  // empty: from any state
  std::string to;
  // All must hold; the triggers among them are consumed when the transition fires.
  std::vector<ConditionDef> conditions;
  // Normalised time of the source state from which the transition may fire. Non-looping states
  // and exit times of 1 or more: any time once reached. Looping states with an exit time inside
  // (0, 1): once per loop, in the frame that passes it. With no conditions: "go on at that point".
  std::optional<float> exitTime;
  // Seconds (animator time) of the blend; 0 switches at once. While blending, no other transition
  // fires; the current state stays the source until the blend ends.
  float duration = 0;
  // From-any-state transitions only: may it restart the state already playing?
  bool canTransitionToSelf = true;
};

struct AnimatorController {
  std::vector<ParameterDef> parameters;
  std::vector<StateDef> states;  // layer 0, the only layer
  std::string defaultState;      // empty: the first state
  // Checked in order, from-any-state ones before those of the current state; the first ready one fires.
  std::vector<TransitionDef> transitions;
};

}  // namespace engine::anim
