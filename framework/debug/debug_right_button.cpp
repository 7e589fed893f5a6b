/*
 * Keeps two separate counts and passes each, once raised, to ShowBadge, which Start uses as well.
 */
#include "framework/debug/debug_right_button.h"

#include <string>

namespace org::vandrel::framework::test {

void DebugRightButton::Start() {
  ShowBadge(_logErrorBg.Get(), _logErrorText.Get(), _countLogError);
  ShowBadge(_exceptionErrorBg.Get(), _exceptionErrorText.Get(), _countExceptionError);
}

void DebugRightButton::IncCountLogErrors() {
  ++_countLogError;
  ShowBadge(_logErrorBg.Get(), _logErrorText.Get(), _countLogError);
}

void DebugRightButton::IncCountExceptionErrors() {
  ++_countExceptionError;
  ShowBadge(_exceptionErrorBg.Get(), _exceptionErrorText.Get(), _countExceptionError);
}

void DebugRightButton::ShowBadge(engine::GameObject* badge, engine::ui::Text* label, int count) {
  if (badge) badge->SetActive(count > 0);
  // At zero the badge is hidden, so its label keeps the old text; a missing badge or label is
  // skipped on its own.
  if (label && count > 0) label->SetText(std::to_string(count));
}

}  // namespace org::vandrel::framework::test
