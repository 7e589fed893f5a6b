/*
 * Reads ad settings from JSON, one group for each of three ad kinds and a seed. FromJson hands
 * each kind to ReadKind, which passes its numbers through Share or Seconds to check their range.
 * Defaults come from the freshly built settings, so the JSON needs to name only what differs.
 */
#include "platform/ads/simulated_ad_network.h"

namespace platform::ads {

namespace {

float Share(const engine::JsonReader& json, const char* field, float fallback) {
  const float value = json.GetOr<float>(field, fallback);
  // Written as a negated test so that NaN, which fails both comparisons, is caught too.
  if (!(value >= 0 && value <= 1)) json.Fail(field, "must lie between 0 and 1");
  return value;
}

float Seconds(const engine::JsonReader& json, const char* field, float fallback) {
  const float value = json.GetOr<float>(field, fallback);
  if (!(value >= 0)) json.Fail(field, "must not be negative");
  return value;
}

AdKindSettings ReadKind(const engine::JsonReader& json, const char* field) {
  AdKindSettings kind;
  // A missing group keeps all its defaults; one that is present may still leave out single fields.
  if (!json.Has(field)) return kind;
  const engine::JsonReader object = json.Object(field);
  kind.fillRate = Share(object, "fillRate", kind.fillRate);
  kind.loadFailShare = Share(object, "loadFailShare", kind.loadFailShare);
  kind.loadLatency = Seconds(object, "loadLatency", kind.loadLatency);
  kind.showFailShare = Share(object, "showFailShare", kind.showFailShare);
  kind.closedEarlyShare = Share(object, "closedEarlyShare", kind.closedEarlyShare);
  kind.length = Seconds(object, "length", kind.length);
  return kind;
}

}  // namespace

AdNetworkSettings AdNetworkSettings::FromJson(const engine::JsonReader& json) {
  AdNetworkSettings settings;
  settings.banner = ReadKind(json, "banner");
  settings.interstitial = ReadKind(json, "interstitial");
  settings.rewarded = ReadKind(json, "rewarded");
  if (json.Has("seed")) {
    // A negative whole number would read as a huge unsigned seed, so it is refused first.
    const nlohmann::json& seed = json.Json().at("seed");
    // Fractions, strings and a number written as 1.0 fail this test, as the JSON library stores
    // the last as floating point.
    if (!seed.is_number_integer()) json.Fail("seed", "expected a whole number");
    else if (!seed.is_number_unsigned() && seed.get<std::int64_t>() < 0) json.Fail("seed", "must not be negative");
    else settings.seed = seed.get<std::uint64_t>();
  }
  return settings;
}

}  // namespace platform::ads
