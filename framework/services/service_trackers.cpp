/*
 * Both forms of Send end in the pointer one, which looks up the current SDK at every call, so an
 * event sent while none is installed is dropped and not kept for later.
 */
#include "framework/services/service_trackers.h"

#include "engine/core/run_singleton.h"

namespace org::vandrel::framework::services {

using platform::analytics::EventAnalyticsSdk;
using platform::analytics::Parameter;

ServiceTrackers& ServiceTrackers::Instance() { return engine::RunSingleton<ServiceTrackers>::Instance(); }

void ServiceTrackers::Send(const std::string& name, const std::vector<Parameter>* parameters) {
  EventAnalyticsSdk* sdk = EventAnalyticsSdk::Current();
  if (!sdk) return;
  if (parameters) {
    sdk->LogEvent(name, *parameters);
  } else {
    sdk->LogEvent(name);
  }
}

void ServiceTrackers::Reward(const std::string& from) {
  if (from.empty()) return;
  // The braced list becomes a temporary vector that lives until this call ends, so the address the
  // reference overload passes on stays valid.
  Send("ad_reward", {Parameter{"from", from}});
}

void ServiceTrackers::Interstitial(const std::string& from) {
  if (from.empty()) return;
  Send("ad_interstitial", {Parameter{"from", from}});
}

void ServiceTrackers::GG1() { Send("start_level", {Parameter{"level", std::int64_t{1}}}); }

}  // namespace org::vandrel::framework::services
