#pragma once
// An event-analytics SDK that keeps every event it is given, in order: for tests and headless runs.

#include <string>
#include <vector>

#include "platform/analytics/analytics_sdk.h"

namespace platform::analytics {

class RecordingEventAnalytics : public EventAnalyticsSdk {
 public:
  struct RecordedEvent {
    std::string name;
    std::vector<Parameter> parameters;  // empty for an event logged without parameters
  };

  void LogEvent(const std::string& name) override { _events.push_back({name, {}}); }
  void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) override {
    _events.push_back({name, parameters});
  }

  // Oldest first.
  const std::vector<RecordedEvent>& Events() const { return _events; }
  void Clear() { _events.clear(); }

 private:
  std::vector<RecordedEvent> _events;
};

}  // namespace platform::analytics
