#pragma once
// Switches the logger on for a test: a stand-in for the debug console's error counter, then Init,
// whose idea notes are dropped so that what a test logs is all there is.

#include "engine/core/game_object.h"
#include "framework/core/debug_console_views.h"
#include "framework/core/log.h"

namespace org::vandrel::framework::testing {

struct ConsoleButton final : test::IDebugRightButton {
  void IncCountLogErrors() override {}
  void IncCountExceptionErrors() override {}
};

inline void StartLoggingConsole(engine::GameObject& console) {
  console.AddComponent<ConsoleButton>();
  Log::Init();
  Log::ClearLogs();
}

}  // namespace org::vandrel::framework::testing
