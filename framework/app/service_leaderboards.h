#pragma once
// The leaderboards hook: start-up hands it the platform's leaderboard identifiers. No leaderboard
// is reported yet, so it keeps nothing.

#include "framework/models/app_data.h"

namespace org::vandrel::framework::services {

class ServiceLeaderboards {
 public:
  static ServiceLeaderboards& Instance();
  void Init(const models::LeaderboardData& data) { (void)data; }
};

}  // namespace org::vandrel::framework::services
