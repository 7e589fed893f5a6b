#pragma once
// The registry of upgrade parameters, saved to "Params.dat" after every level change.

#include <memory>
#include <string>
#include <vector>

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

  static ParamsController& Instance();

  // Loads "Params.dat" and links each parameter to its settings; without a file, one new parameter
  // per setting, in the settings' order (not saved until the first level change).
  void Init(const ParamsSettings& data);
  // The first parameter of that name (ordinal comparison); null, with an error logged, if none.
  ParamData* GetParam(const std::string& name);
  // Writes the registry; nothing while there is none.
  void Save();
  // Deletes the file, then sets every parameter back to level 1 (each step saving again).
  void ResetAll();

  std::size_t Count() const { return _params ? _params->size() : 0; }
  ParamData& At(std::size_t index) { return *(*_params)[index]; }

 private:
  // Pointers stay put: callers keep the parameter they looked up.
  std::optional<std::vector<std::unique_ptr<ParamData>>> _params;
  // Kept from the file so that saving writes the list back in the shape it was read.
  ParamsFile _fileShape;
};

}  // namespace org::vandrel::corvath
