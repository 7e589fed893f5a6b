// Feeds arbitrary text to every reader of the configuration assets, as the asset loader does:
// parse errors and bad fields must come back as messages, never as a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/json_reader.h"
#include "framework/models/app_data.h"
#include "game/army/army_templates.h"
#include "game/army/unit_data.h"
#include "game/model/game_config_data.h"
#include "game/model/params_settings.h"
#include "game/stage/controller/mining_element_templates.h"
#include "platform/ads/simulated_ad_network.h"

namespace {

template <class T>
void ReadAs(const nlohmann::json& json) {
  engine::JsonReader reader("fuzz.json", json);
  (void)T::FromJson(reader);
  (void)reader.Error();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded()) return 0;
  ReadAs<GameConfigData>(json);
  ReadAs<ParamsSettings>(json);
  ReadAs<MiningElementConfig>(json);
  ReadAs<ArmyConfig>(json);
  ReadAs<UserUnitData>(json);
  ReadAs<org::vandrel::framework::models::AppsData>(json);
  ReadAs<platform::ads::AdNetworkSettings>(json);
  return 0;
}
