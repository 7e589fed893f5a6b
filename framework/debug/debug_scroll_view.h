#pragma once
// The console's log list: the newest MAX_LOGS_COUNT kept lines of the levels it shows, oldest
// first, in one rich-text label inside a scroll view that follows the newest line. While its
// object is inactive (the console closed) a refresh only marks it, and it catches up when shown.

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "framework/core/debug_console_views.h"
#include "framework/core/log.h"

namespace org::vandrel::framework::test {

class DebugScrollView final : public IDebugScrollView {
 public:
  static constexpr int MAX_LOGS_COUNT = 100;
  // Seconds after a refresh before the content is sized to the label: the label is laid out by then.
  static constexpr float RESIZE_DELAY = 0.1f;

  struct Def {
    engine::ui::Text* debugText = nullptr;  // on the scroll view's content, filling it
    engine::ui::ScrollView* scrollRect = nullptr;
  };

  explicit DebugScrollView(Def def);

  void RefreshLogs() override;
  // The clear button: forgets every kept line.
  void ClearText();
  // Shows (`enabled`) or hides one level's lines.
  void ChangeEnabledType(Log::LogType type, bool enabled);
  bool GetEnabledType(Log::LogType type) const;

  void Start() override { RefreshLogs(); }
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void FitContent();

  engine::Handle<engine::ui::Text> _debugText;
  engine::Handle<engine::ui::ScrollView> _scrollRect;
  std::vector<Log::LogType> _showTypes;
  bool _stale = false;
};

}  // namespace org::vandrel::framework::test
