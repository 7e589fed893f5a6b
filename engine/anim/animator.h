#pragma once
// The animator component: plays an animation state machine on its object, stepped once per frame
// in its Update. Logic only; nothing here draws. Unknown state or parameter names, and names of
// the wrong kind, log a warning on the engine log stream and do nothing.
//
// Disabling the component (or deactivating its object) freezes it. When it is enabled again it
// starts over in the default state with its parameter values kept, so a menu can disable it after
// "show" and later enable it and set "hide"; with SetKeepStateOnDisable(true) it resumes instead.

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/anim/animator_state_info.h"
#include "engine/anim/state_machine.h"
#include "engine/core/component.h"

namespace engine::anim {

enum class AnimatorUpdateMode { SCALED_TIME, UNSCALED_TIME };

class Animator : public Component {
 public:
  explicit Animator(std::shared_ptr<const AnimatorController> controller = nullptr);

  // Starts over in the default state with every parameter at its default; null stops playing.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  // Null when there is none.
  std::shared_ptr<const AnimatorController> Controller() const;

  // A trigger stays set until a transition that tests it fires, or until it is reset.
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void SetBool(const std::string& name, bool value);
  void SetInteger(const std::string& name, int value);
  void SetFloat(const std::string& name, float value);
  // The default of their type (false, 0) for an unknown name.
  bool GetBool(const std::string& name) const;
  int GetInteger(const std::string& name) const;
  float GetFloat(const std::string& name) const;

  // Jumps to the state at once (ending any blend), `normalizedTime` into its clip.
  void Play(const std::string& stateName, float normalizedTime = 0);

  // Layer 0. During a blend the current state is the one being left.
  AnimatorStateInfo GetCurrentStateInfo() const;
  AnimatorStateInfo GetNextStateInfo() const;
  bool IsInTransition() const;

  // Multiplies every state's speed.
  float Speed() const { return _speed; }
  void SetSpeed(float speed) { _speed = speed; }
  AnimatorUpdateMode UpdateMode() const { return _updateMode; }
  void SetUpdateMode(AnimatorUpdateMode mode) { _updateMode = mode; }
  bool KeepStateOnDisable() const { return _keepStateOnDisable; }
  void SetKeepStateOnDisable(bool keep) { _keepStateOnDisable = keep; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Build(std::shared_ptr<const AnimatorController> controller);
  void ReportProblems();
  void Warn(const char* method, const std::string& text) const;
  // The parameter's index, or -1 after a warning when there is none of that type.
  int FindParameter(const char* method, const std::string& name, ParameterType type) const;

  std::unique_ptr<StateMachine> _machine;
  std::vector<std::string> _problems;  // found before the component had an object to log for
  float _speed = 1;
  AnimatorUpdateMode _updateMode = AnimatorUpdateMode::SCALED_TIME;
  bool _keepStateOnDisable = false;
  bool _wasDisabled = false;
};

}  // namespace engine::anim
