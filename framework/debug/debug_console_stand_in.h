#pragma once
// A plain debug console for debug builds until the on-screen one exists: it switches the logger
// on (the logger writes only while a console's error counter exists) and counts what the real
// console's badges will show. The lines themselves reach the engine's log stream.

#include "engine/core/templates.h"
#include "framework/core/debug_console_views.h"

namespace org::vandrel::framework::debug {

class DebugConsoleCounters final : public test::IDebugRightButton {
 public:
  void IncCountLogErrors() override { ++_countLogError; }
  void IncCountExceptionErrors() override { ++_countExceptionError; }
  int CountLogErrors() const { return _countLogError; }
  int CountExceptionErrors() const { return _countExceptionError; }

 private:
  int _countLogError = 0;
  int _countExceptionError = 0;
};

// The template that start-up instantiates for the console.
inline constexpr const char* DEBUG_CONSOLE_TEMPLATE = "DebugConsole";

void RegisterDebugConsoleTemplate(engine::Templates& templates);

}  // namespace org::vandrel::framework::debug
