/*
 * Builds soldier records from JSON or from another record, and keeps the levels at which their
 * curves are read. JSON passes through ReadDefinition, which checks each value before a
 * constructor takes it over. Copies take the curves first and then run Init, which a plain record
 * uses to reset its levels and a player's record uses to find its upgrade parameters.
 */
#include "game/army/unit_data.h"

#include "game/model/game_config_data.h"
#include "game/model/param_data.h"
#include "game/model/params_controller.h"

using org::vandrel::corvath::ParamsController;

UnitData::UnitData(Definition definition)
    : Material(std::move(definition.material)),
      Scale(definition.scale),
      _damageSetting(definition.damageSetting),
      _reloadSetting(definition.reloadSetting),
      _authoredCoinsMultiplier(definition.coinsMultiplier),
      _coinsMultiplier(definition.coinsMultiplier),
      _templateName(std::move(definition.templateName)) {}

// Init has to come after the copying, because it derives the current coin multiplier from the
// authored one just copied.
UnitData UnitData::CopyOf(const UnitData& data) {
  UnitData copy;
  copy.CopyCurvesFrom(data);
  copy.Init();
  return copy;
}

void UnitData::CopyCurvesFrom(const UnitData& data) {
  _damageSetting = data._damageSetting;
  _reloadSetting = data._reloadSetting;
  _authoredCoinsMultiplier = data._authoredCoinsMultiplier;
  _templateName = data._templateName;
}

void UnitData::Init() {
  _levelHealth = _levelDamage = _levelReload = 1;
  _coinsMultiplier = _authoredCoinsMultiplier;
}

void UnitData::SetLevel(int level) { SetLevel(level, level, level); }

void UnitData::SetLevel(int levelHealth, int levelDamage, int levelReload) {
  _levelHealth = levelHealth;
  _levelDamage = levelDamage;
  _levelReload = levelReload;
  // Computed from the authored value, so repeated calls don't compound: with an authored 2, level
  // 3 gives 6 and a later level 4 gives 8, not 24. Init returns it to 2.
  _coinsMultiplier = _authoredCoinsMultiplier * static_cast<float>(levelHealth);
}

UnitData UnitData::FromJson(const engine::JsonReader& json) { return UnitData(ReadDefinition(json)); }

// Range checks run only while the reader is still Ok, so a value left over from a failed read
// isn't reported as out of range too. After a failure the definition still returns, incomplete,
// and the caller has to look at the reader.
UnitData::Definition UnitData::ReadDefinition(const engine::JsonReader& json) {
  Definition definition;
  definition.templateName = json.Get<std::string>("Template");
  // The name is registered under "Soldiers/", so it must not lead into another folder.
  if (json.Ok() && (definition.templateName.empty() || definition.templateName.find('/') != std::string::npos))
    json.Fail("Template", "expected the name of a soldier template, without '/'");
  definition.damageSetting = ValueSetting::FromJson(json.Object("_damageSetting"));
  definition.reloadSetting = ValueSetting::FromJson(json.Object("_reloadSetting"));
  // The levels of both curves have no end (the "damage" upgrade has none), so every level counts.
  CheckCurve(json, "_damageSetting", definition.damageSetting, CurveRule{.floor = 0});
  // Unlike damage, which must stay above its floor, a reload of exactly MIN_RELOAD passes.
  CheckCurve(json, "_reloadSetting", definition.reloadSetting, CurveRule{.floor = MIN_RELOAD, .floorAllowed = true});
  definition.coinsMultiplier = json.GetOr<float>("_coinsMultiplier", 1.0f);
  // Written as a negated comparison so that NaN fails as well; the scale check does the same.
  if (json.Ok() && !(definition.coinsMultiplier >= 0)) json.Fail("_coinsMultiplier", "expected a number of at least 0");
  definition.scale = json.Get<float>("Scale");
  if (json.Ok() && !(definition.scale > 0)) json.Fail("Scale", "expected a number above 0");
  const engine::JsonReader material = json.Object("Material");
  const std::string shader = material.Get<std::string>("Shader");
  const engine::Color color = ColorFromJson(material.Object("Color"));
  // The skin is built only from values that were all read and accepted; otherwise the material
  // stays null.
  if (json.Ok()) {
    auto skin = std::make_shared<engine::render::Material>(shader);
    skin->SetColor("_Color", color);
    definition.material = std::move(skin);
  }
  return definition;
}

// Repeats the base steps on a UserUnitData, so the copied curves are read at the upgrade levels
// instead of stored ones.
UserUnitData UserUnitData::CopyOf(const UnitData& data) {
  UserUnitData copy;
  copy.CopyCurvesFrom(data);
  copy.Init();
  return copy;
}

// Keeps handles to the parameters, not their levels, so Damage() and Reload() see the level at the
// time of each call.
void UserUnitData::Init() {
  _paramDamage = ParamsController::Instance().GetParam(ParamsController::PARAM_DAMAGE);
  _paramReload = ParamsController::Instance().GetParam(ParamsController::PARAM_SHOOT_DELAY);
}

int UserUnitData::GetLevelDamage() const { return _paramDamage ? _paramDamage->Level() : 1; }

int UserUnitData::GetLevelReload() const { return _paramReload ? _paramReload->Level() : 1; }
