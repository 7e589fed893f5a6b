#pragma once
// Sends named analytics events to the event-analytics SDK of the run. With none installed, events
// go nowhere. The ads service reports here where rewarded videos and interstitials were asked for.

#include <string>
#include <vector>

#include "platform/analytics/analytics_sdk.h"

namespace org::vandrel::framework::services {

class ServiceTrackers {
 public:
  static ServiceTrackers& Instance();

  // Without `parameters` (null) the event is logged by its name only.
  void Send(const std::string& name, const std::vector<platform::analytics::Parameter>* parameters = nullptr);
  void Send(const std::string& name, const std::vector<platform::analytics::Parameter>& parameters) {
    Send(name, &parameters);
  }
  // "ad_reward" with the text parameter "from"; nothing when `from` is empty.
  void Reward(const std::string& from);
  // "ad_interstitial" with the text parameter "from"; nothing when `from` is empty.
  void Interstitial(const std::string& from);
  // "start_level" with the integer parameter "level" = 1.
  void GG1();
};

}  // namespace org::vandrel::framework::services
