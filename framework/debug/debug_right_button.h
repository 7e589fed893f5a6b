#pragma once
// The console's handle, with a badge for the errors logged and one for the exceptions caught.
// A badge shows once its count is above zero; counts made before the handle started are shown
// when it starts.

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/text.h"
#include "framework/core/debug_console_views.h"

namespace org::vandrel::framework::test {

class DebugRightButton final : public IDebugRightButton {
 public:
  struct Def {
    engine::GameObject* logErrorBg = nullptr;
    engine::GameObject* exceptionErrorBg = nullptr;
    engine::ui::Text* logErrorText = nullptr;
    engine::ui::Text* exceptionErrorText = nullptr;
  };

  explicit DebugRightButton(Def def)
      : _logErrorBg(def.logErrorBg),
        _exceptionErrorBg(def.exceptionErrorBg),
        _logErrorText(def.logErrorText),
        _exceptionErrorText(def.exceptionErrorText) {}

  void IncCountLogErrors() override;
  void IncCountExceptionErrors() override;
  int CountLogErrors() const { return _countLogError; }
  int CountExceptionErrors() const { return _countExceptionError; }

  void Start() override;

 private:
  static void ShowBadge(engine::GameObject* badge, engine::ui::Text* label, int count);

  engine::Handle<engine::GameObject> _logErrorBg;
  engine::Handle<engine::GameObject> _exceptionErrorBg;
  engine::Handle<engine::ui::Text> _logErrorText;
  engine::Handle<engine::ui::Text> _exceptionErrorText;
  int _countLogError = 0;
  int _countExceptionError = 0;
};

}  // namespace org::vandrel::framework::test
