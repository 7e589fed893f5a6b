/*
 * Gives out the leaderboards hook through RunSingleton, so the object belongs to the engine's run.
 */
#include "framework/app/service_leaderboards.h"

#include "engine/core/run_singleton.h"

namespace org::vandrel::framework::services {

ServiceLeaderboards& ServiceLeaderboards::Instance() { return engine::RunSingleton<ServiceLeaderboards>::Instance(); }

}  // namespace org::vandrel::framework::services
