#pragma once
// The registry of upgrade parameters, saved to "Params.dat" after every level change: at the end of
// the frame, once however many levels changed in it (see ServiceSaveData::DeferredSave).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/services/service_save_data.h"
#include "game/model/param_data.h"
#include "game/model/params_file.h"

namespace org::vandrel::corvath {

class ParamsController {
 public:
  static constexpr const char* PARAM_ARMY = "army";
  static constexpr const char* PARAM_DAMAGE = "damage";
  static constexpr const char* PARAM_SHOOT_DELAY = "speed";
  static constexpr const char* PARAM_FARM_OFFLINE = "farm_offline";
  static constexpr const char* EARNING = "earning";
  static constexpr const char* SAVE_FILENAME = "Params.dat";
  // Highest level a loaded parameter keeps when its settings set none (MaxLevel 0 or less), or
  // when it has no settings: as the player's level and stage, far beyond any real player.
  static constexpr int MAX_LEVEL_WITHOUT_CAP = 1'000'000;

  ParamsController();
  static ParamsController& Instance();

  // Loads "Params.dat" and links each parameter to its settings; without a file, one new parameter
  // per setting, in the settings' order (not saved until the first level change).
  // A file that decodes is repaired, never thrown away: each level is taken into 1..MaxLevel (or
  // 1..MAX_LEVEL_WITHOUT_CAP), and a setting with no parameter in the file gets one at level 1,
  // after the file's own; then the original is kept aside, one line is logged and the repaired
  // list is saved.
  // Safe to call again (a reload): a parameter still listed keeps its object, takes the new level
  // and settings and raises OnUpdate once the list is whole; one no longer listed is freed, and
  // handles to it read null.
  void Init(const ParamsSettings& data);
  // The first parameter of that name (ordinal comparison); null, with an error logged, if none.
  // Keep it as an engine::Handle<ParamData>, not a pointer: a later Init may free it.
  ParamData* GetParam(const std::string& name);
  // Marks the registry for saving; nothing while there is none.
  void Save();
  // Deletes the file, then sets every parameter back to level 1 (each step saving again).
  void ResetAll();

  std::size_t Count() const { return _params ? _params->size() : 0; }
  ParamData& At(std::size_t index) { return *(*_params)[index]; }

 private:
  // Each parameter stays at its address while it is listed, across Init calls too.
  std::optional<std::vector<std::unique_ptr<ParamData>>> _params;
  // Kept from the file so that saving writes the list back in the shape it was read.
  ParamsFile _fileShape;
  // After what it encodes, so that it ends first.
  framework::services::ServiceSaveData::DeferredSave _save;
};

}  // namespace org::vandrel::corvath
