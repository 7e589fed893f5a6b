/*
 * Turns clicks on a level's switch into filter changes: Start takes the initial state from the log
 * list, and each click flips it, shows the matching look and passes it on to the list.
 */
#include "framework/debug/debug_log_type_button.h"

#include "engine/core/engine.h"
#include "engine/ui/button.h"

namespace org::vandrel::framework::debug {

void DebugLogTypeButton::Start() {
  if (auto* button = Owner().GetComponent<engine::ui::Button>())
    button->OnClick().Subscribe(engine::Action::Bind(this, &DebugLogTypeButton::OnClick));
  _debugScrollView = GetEngine().FindObjectOfType<test::DebugScrollView>(true);
  if (test::DebugScrollView* view = _debugScrollView.Get()) _isEnabled = view->GetEnabledType(_logType);
  ShowLook();
}

void DebugLogTypeButton::OnClick() {
  _isEnabled = !_isEnabled;
  ShowLook();
  // Without a list the look still changes, but nothing is filtered.
  if (test::DebugScrollView* view = _debugScrollView.Get()) view->ChangeEnabledType(_logType, _isEnabled);
}

void DebugLogTypeButton::ShowLook() {
  if (engine::GameObject* look = _enabledGO.Get()) look->SetActive(_isEnabled);
  if (engine::GameObject* look = _disabledGO.Get()) look->SetActive(!_isEnabled);
}

}  // namespace org::vandrel::framework::debug
