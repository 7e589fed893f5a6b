// Feeds arbitrary text to every reader of the configuration assets, as the asset loader does:
// parse errors, numbers beyond a double and bad fields must come back as one line naming the
// field, never as a crash, an exception or a hang.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/json_reader.h"
#include "framework/models/app_data.h"
#include "game/army/army_templates.h"
#include "game/army/unit_data.h"
#include "game/model/game_config_data.h"
#include "game/model/params_settings.h"
#include "game/stage/controller/mining_element_templates.h"
#include "platform/ads/simulated_ad_network.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

template <class T>
void ReadAs(const nlohmann::json& json) {
  const engine::Result<T> record = engine::ReadRecord<T>("fuzz.json", json);
  Check(record.Ok() || (record.Error().rfind("fuzz.json: ", 0) == 0 && record.Error().find('\n') == std::string::npos));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const engine::Result<nlohmann::json> json = engine::ParseJson("fuzz.json", text);
  if (!json) {
    Check(json.Error().rfind("fuzz.json: ", 0) == 0);
    return 0;
  }
  ReadAs<GameConfigData>(json.Value());
  ReadAs<ParamsSettings>(json.Value());
  ReadAs<MiningElementConfig>(json.Value());
  ReadAs<ArmyConfig>(json.Value());
  ReadAs<UserUnitData>(json.Value());
  ReadAs<org::vandrel::framework::models::AppsData>(json.Value());
  ReadAs<platform::ads::AdNetworkSettings>(json.Value());
  return 0;
}
