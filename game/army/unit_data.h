#pragma once
// A soldier's stats record: damage per shot and seconds between shots, each a curve by level.
// One record is shared by every soldier made from the same template, so it holds no per-soldier
// state. The player's soldiers use UserUnitData, whose levels are the upgrade levels.

#include <memory>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/json_reader.h"
#include "engine/render/material.h"
#include "game/model/value_setting.h"

namespace org::vandrel::corvath {
class ParamData;
}

class UnitData {
 public:
  // The shortest reload an authored curve may reach, one fixed step: a soldier fires at most once
  // a frame anyway, and a reload of 0 or less would mean no reload at all.
  static constexpr double MIN_RELOAD = 0.02;

  // What an authored record holds.
  struct Definition {
    ValueSetting damageSetting;  // damage per shot by level
    ValueSetting reloadSetting;  // seconds between shots by level
    float coinsMultiplier = 1;
    std::string templateName;  // the soldier template made from this record
    std::shared_ptr<const engine::render::Material> material;  // the soldier's skin; may be null
    float scale = 1;           // the soldier's uniform scale
  };

  UnitData() = default;
  explicit UnitData(Definition definition);
  virtual ~UnitData() = default;

  // A new record with the curves, the coin multiplier and the template of `data`, set up afresh by
  // Init; its material and scale are the defaults.
  static UnitData CopyOf(const UnitData& data);

  // The curves at the record's current levels.
  double Damage() const { return _damageSetting.GetValue(GetLevelDamage()); }
  double Reload() const { return _reloadSetting.GetValue(GetLevelReload()); }
  // The authored multiplier times the health level, once SetLevel has run.
  float CoinsMultiplier() const { return _coinsMultiplier; }
  const std::string& TemplateName() const { return _templateName; }
  const ValueSetting& DamageSetting() const { return _damageSetting; }
  const ValueSetting& ReloadSetting() const { return _reloadSetting; }

  // Every level 1.
  virtual void Init();
  virtual int GetLevelHealth() const { return _levelHealth; }
  virtual int GetLevelDamage() const { return _levelDamage; }
  virtual int GetLevelReload() const { return _levelReload; }
  void SetLevel(int level);
  void SetLevel(int levelHealth, int levelDamage, int levelReload);

  // Reads Template (text without '/'), _damageSetting (above 0 at every level), _reloadSetting (at
  // least MIN_RELOAD at every level), Scale (above 0), Material ({"Shader": text, "Color": colour})
  // and the optional _coinsMultiplier (at least 0; 1 when absent).
  static UnitData FromJson(const engine::JsonReader& json);

  std::shared_ptr<const engine::render::Material> Material;
  float Scale = 1;

 protected:
  static Definition ReadDefinition(const engine::JsonReader& json);
  // The part of a record that CopyOf carries over.
  void CopyCurvesFrom(const UnitData& data);

 private:
  ValueSetting _damageSetting;
  ValueSetting _reloadSetting;
  float _authoredCoinsMultiplier = 1;
  float _coinsMultiplier = 1;
  std::string _templateName;
  int _levelHealth = 1;
  int _levelDamage = 1;
  int _levelReload = 1;
};

// The player's soldiers: damage follows the "damage" upgrade and reload the "speed" upgrade, read
// at each shot, so a purchase takes effect at the next one. They have no health level.
class UserUnitData : public UnitData {
 public:
  UserUnitData() = default;
  explicit UserUnitData(Definition definition) : UnitData(std::move(definition)) {}

  static UserUnitData CopyOf(const UnitData& data);

  // Looks the two upgrade parameters up; a soldier runs it when it starts.
  void Init() override;
  int GetLevelHealth() const override { return 0; }
  // Level 1 while the parameter is missing (its lookup has logged the error).
  int GetLevelDamage() const override;
  int GetLevelReload() const override;

  static UserUnitData FromJson(const engine::JsonReader& json) { return UserUnitData(ReadDefinition(json)); }

 private:
  // Owned by the parameter registry; null once a reload drops the parameter.
  engine::Handle<org::vandrel::corvath::ParamData> _paramDamage;
  engine::Handle<org::vandrel::corvath::ParamData> _paramReload;
};
