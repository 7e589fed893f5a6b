#pragma once
// What the logger needs from the debug console: its log list view and the handle that counts
// errors. The console implements them; the logger finds them among the active scene objects when
// it is initialised and holds them weakly.

#include "engine/core/component.h"

namespace org::vandrel::framework::test {

// The console's list of kept log lines.
class IDebugScrollView : public engine::Component {
 public:
  // Called after every new entry in Log::Logs().
  virtual void RefreshLogs() = 0;

 protected:
  IDebugScrollView() = default;
};

// The console's handle with the error and exception counters. Its presence switches the logger on.
class IDebugRightButton : public engine::Component {
 public:
  // An error entry was written (Log::E).
  virtual void IncCountLogErrors() = 0;
  // An uncaught exception reached the engine's log stream.
  virtual void IncCountExceptionErrors() = 0;

 protected:
  IDebugRightButton() = default;
};

}  // namespace org::vandrel::framework::test
