/*
 * Turns named calls into operations on a StateMachine built from the controller, and advances that
 * machine from Update. Each build replaces the machine, and a null controller leaves none, so the
 * entry points check for that before touching it. Parameter setters and getters share
 * FindParameter, which resolves a name to an index of the right type or warns and returns -1.
 * Problems found while building a graph collect in _problems until they can be logged with the
 * owner's path: in Awake for the constructor's controller, at once for SetController.
 */
#include "engine/anim/animator.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace engine::anim {

// The object is not attached yet while the component is constructed, so problems wait for Awake.
Animator::Animator(std::shared_ptr<const AnimatorController> controller) { Build(std::move(controller)); }

// Logging needs the owner and the engine, so call this only on an attached component. Before Awake
// it also logs what the constructor's build left pending.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  Build(std::move(controller));
  ReportProblems();
}

std::shared_ptr<const AnimatorController> Animator::Controller() const {
  return _machine ? _machine->Graph().Shared() : nullptr;
}

void Animator::Build(std::shared_ptr<const AnimatorController> controller) {
  _machine.reset();
  if (!controller) return;
  ControllerGraph graph(std::move(controller), _problems);
  _machine = std::make_unique<StateMachine>(std::move(graph));
}

void Animator::ReportProblems() {
  for (const std::string& problem : _problems) Warn("SetController", problem);
  // Emptied so that a later report does not log the same problems again.
  _problems.clear();
}

void Animator::Warn(const char* method, const std::string& text) const {
  GetEngine().Log().Warning(std::string("Animator.") + method + ": " + Owner().Path() + ": " + text);
}

int Animator::FindParameter(const char* method, const std::string& name, ParameterType type) const {
  if (!_machine) {
    Warn(method, "no controller");
    return -1;
  }
  const int index = _machine->Graph().FindParameter(name);
  // The index test comes first, so -1 never reaches parameters[index]. A wrong type counts as
  // missing: SetBool on an INT parameter warns and writes nothing.
  if (index < 0 || _machine->Graph().Definition().parameters[index].type != type) {
    Warn(method, std::string("no ") + ToString(type) + " parameter \"" + name + "\"");
    return -1;
  }
  return index;
}

void Animator::SetTrigger(const std::string& name) {
  const int index = FindParameter("SetTrigger", name, ParameterType::TRIGGER);
  // Triggers and bools are both kept in flag; the type check in FindParameter is what stops
  // SetBool from setting a trigger.
  if (index >= 0) _machine->Value(index).flag = true;
}

void Animator::ResetTrigger(const std::string& name) {
  const int index = FindParameter("ResetTrigger", name, ParameterType::TRIGGER);
  if (index >= 0) _machine->Value(index).flag = false;
}

void Animator::SetBool(const std::string& name, bool value) {
  const int index = FindParameter("SetBool", name, ParameterType::BOOL);
  if (index >= 0) _machine->Value(index).flag = value;
}

void Animator::SetInteger(const std::string& name, int value) {
  const int index = FindParameter("SetInteger", name, ParameterType::INT);
  if (index >= 0) _machine->Value(index).integer = value;
}

void Animator::SetFloat(const std::string& name, float value) {
  const int index = FindParameter("SetFloat", name, ParameterType::FLOAT);
  if (index >= 0) _machine->Value(index).number = value;
}

bool Animator::GetBool(const std::string& name) const {
  const int index = FindParameter("GetBool", name, ParameterType::BOOL);
  return index >= 0 && _machine->Value(index).flag;
}

int Animator::GetInteger(const std::string& name) const {
  const int index = FindParameter("GetInteger", name, ParameterType::INT);
  return index >= 0 ? _machine->Value(index).integer : 0;
}

float Animator::GetFloat(const std::string& name) const {
  const int index = FindParameter("GetFloat", name, ParameterType::FLOAT);
  return index >= 0 ? _machine->Value(index).number : 0.0f;
}

void Animator::Play(const std::string& stateName, float normalizedTime) {
  if (!_machine) {
    Warn("Play", "no controller");
    return;
  }
  const int state = _machine->Graph().FindState(stateName);
  if (state < 0) {
    Warn("Play", "no state \"" + stateName + "\"");
    return;
  }
  _machine->Play(state, normalizedTime);
}

AnimatorStateInfo Animator::GetCurrentStateInfo() const { return _machine ? _machine->CurrentInfo() : AnimatorStateInfo{}; }

AnimatorStateInfo Animator::GetNextStateInfo() const { return _machine ? _machine->NextInfo() : AnimatorStateInfo{}; }

bool Animator::IsInTransition() const { return _machine && _machine->InTransition(); }

void Animator::Awake() { ReportProblems(); }

void Animator::OnEnable() {
  // The first enable finds _wasDisabled false and skips the restart, so a Play made before it is
  // kept. The restart waits for the enable rather than happening in OnDisable, so state queries on
  // a disabled component still report where it stopped.
  if (_wasDisabled && !_keepStateOnDisable && _machine) _machine->Restart();
  _wasDisabled = false;
}

void Animator::OnDisable() { _wasDisabled = true; }

void Animator::Update() {
  if (!_machine) return;
  const Time& time = GetTime();
  // Speed is passed apart from the delta, so it applies in both update modes.
  _machine->Advance(_updateMode == AnimatorUpdateMode::UNSCALED_TIME ? time.UnscaledDeltaTime() : time.DeltaTime(), _speed);
}

}  // namespace engine::anim
