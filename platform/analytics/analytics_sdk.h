#pragma once
// The analytics SDKs as the framework sees them: a social SDK (initialise, report the app's
// activation) and an event-analytics SDK (log named events with text or integer parameters).
// One of each serves a run: the program installs them before the framework's start-up.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace platform::analytics {

struct Parameter {
  std::string name;
  std::variant<std::string, std::int64_t> value;
};

class EventAnalyticsSdk {
 public:
  virtual ~EventAnalyticsSdk() = default;
  virtual void LogEvent(const std::string& name) = 0;
  virtual void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) = 0;

  // The SDK of the running engine's run; null when none is installed (events then go nowhere).
  static EventAnalyticsSdk* Current();
  static void Install(std::shared_ptr<EventAnalyticsSdk> sdk);
};

class SocialSdk {
 public:
  virtual ~SocialSdk() = default;
  virtual bool IsInitialized() const = 0;
  // Starts initialising; `onInitComplete` is called once it has ended, well or not.
  virtual void Init(std::function<void()> onInitComplete) = 0;
  virtual void ActivateApp() = 0;

  static SocialSdk* Current();
  static void Install(std::shared_ptr<SocialSdk> sdk);
};

}  // namespace platform::analytics
