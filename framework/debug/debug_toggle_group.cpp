/*
 * Keeps toggles and pages in step: a toggle turned on first switches off those that were on
 * before, then OnChangeToggle shows or hides each page and records the states for the next change.
 */
#include "framework/debug/debug_toggle_group.h"

#include "framework/core/log.h"

namespace org::vandrel::framework::test {

DebugToggleGroup::DebugToggleGroup(Def def) {
  for (engine::ui::Toggle* toggle : def.toggles) _toggles.emplace_back(toggle);
  for (engine::GameObject* panel : def.panels) _panels.emplace_back(panel);
}

void DebugToggleGroup::Awake() {
  for (const auto& toggle : _toggles)
    if (toggle) toggle->OnValueChanged().Subscribe(engine::Callback<void(bool)>::Bind(this, &DebugToggleGroup::OnToggleChanged));
}

void DebugToggleGroup::OnToggleChanged(bool isOn) {
  if (_exclusive) return;
  if (isOn) {
    _exclusive = true;
    for (std::size_t i = 0; i < _toggles.size(); ++i) {
      engine::ui::Toggle* toggle = _toggles[i].Get();
      // With toggle 0 on, _wasOn is {true, false}; turning toggle 1 on clears toggle 0 alone, as
      // toggle 1 was off before. Until OnChangeToggle first fills _wasOn it is empty, and nothing
      // is cleared.
      if (toggle && toggle->IsOn() && i < _wasOn.size() && _wasOn[i]) toggle->SetIsOnWithoutNotify(false);
    }
    _exclusive = false;
  }
  OnChangeToggle();
}

void DebugToggleGroup::OnChangeToggle() {
  if (_toggles.size() != _panels.size()) {
    Log::E("DebugToggleGroup.OnChangeToggle", "_toggles.Length != _panels.Length");
    return;
  }
  _wasOn.assign(_toggles.size(), false);
  for (std::size_t i = 0; i < _toggles.size(); ++i) {
    engine::ui::Toggle* toggle = _toggles[i].Get();
    _wasOn[i] = toggle && toggle->IsOn();
    if (engine::GameObject* panel = _panels[i].Get()) panel->SetActive(toggle && toggle->IsOn());
  }
}

}  // namespace org::vandrel::framework::test
