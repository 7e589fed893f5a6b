#pragma once
// Run-time state of one upgrade parameter: its name and level, linked to its authored settings.
// The registry owns each one; holders keep an engine::Handle, which reads null once the registry
// drops the parameter.

#include <optional>
#include <string>
#include <utility>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "game/model/params_settings.h"

namespace org::vandrel::corvath {

class ParamData : public engine::Object {
 public:
  ParamData(std::string name, int level) : _name(std::move(name)), _level(level) {}

  const std::string& Name() const { return _name; }
  int Level() const { return _level; }
  // Null when the parameter has no settings (its name is not in the settings asset).
  const ParamSetting* Setting() const { return _setting ? &*_setting : nullptr; }
  void SetSetting(ParamSetting setting) { _setting = std::move(setting); }

  // The price of the next level, capped at the highest level's price. Without settings it logs an
  // error and is out of reach (infinite), so nothing is bought at a made-up price.
  double Price() const;

  // Level + 1 / back to 1; each saves the whole registry, then raises OnUpdate.
  void IncLevel() { SetLevel(_level + 1); }
  void Reset() { SetLevel(1); }

  // After a level change, and after the registry is set up again with this parameter still in it.
  engine::Sink<> OnUpdate() { return _onUpdate.AsSink(); }

 private:
  friend class ParamsController;

  void SetLevel(int level);
  // A reload's values: no save (the registry saves as a whole) and no event until the list is whole.
  void Reload(int level, std::optional<ParamSetting> setting) {
    _level = level;
    _setting = std::move(setting);
  }
  void AnnounceReload() { _onUpdate.Raise(); }

  std::string _name;
  int _level;
  std::optional<ParamSetting> _setting;
  engine::Event<> _onUpdate;
};

}  // namespace org::vandrel::corvath
