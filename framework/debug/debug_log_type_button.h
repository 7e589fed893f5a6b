#pragma once
// A filter switch for one log level in the console: a click shows or hides that level's lines.
// Its two looks (shown, hidden) are child objects; it needs a Button on its object.

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "framework/core/log.h"
#include "framework/debug/debug_scroll_view.h"

namespace org::vandrel::framework::debug {

class DebugLogTypeButton final : public engine::Component {
 public:
  struct Def {
    Log::LogType logType = Log::LogType::DEBUG;
    engine::GameObject* enabledGO = nullptr;
    engine::GameObject* disabledGO = nullptr;
  };

  explicit DebugLogTypeButton(Def def)
      : _logType(def.logType), _enabledGO(def.enabledGO), _disabledGO(def.disabledGO) {}

  bool IsEnabled() const { return _isEnabled; }

  void Start() override;
  void OnClick();

 private:
  void ShowLook();

  Log::LogType _logType;
  engine::Handle<engine::GameObject> _enabledGO;
  engine::Handle<engine::GameObject> _disabledGO;
  bool _isEnabled = false;
  engine::Handle<test::DebugScrollView> _debugScrollView;
};

}  // namespace org::vandrel::framework::debug
