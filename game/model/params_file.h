#pragma once
// How the upgrade levels are stored in "Params.dat": an ordered list of ParamData records (Name,
// Level), laid out as the system's generic list with its item array, size and version.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.h"
#include "framework/services/service_save_data.h"

namespace org::vandrel::corvath {

struct ParamsFile {
  struct Entry {
    std::string name;
    int level = 1;

    bool operator==(const Entry&) const = default;
  };
  std::vector<Entry> entries;
  // The list's item-array length and change count, as a list grown by one Add per entry has them.
  int capacity = 0;
  int version = 0;

  // The shape a list gets when `count` entries are added one by one to an empty list.
  static ParamsFile Grown(std::vector<Entry> entries);

  bool operator==(const ParamsFile&) const = default;
};

}  // namespace org::vandrel::corvath

namespace org::vandrel::framework::services {

template <>
struct SaveRecord<corvath::ParamsFile> {
  // Exactly the bytes the reference serialiser writes for such a list. A capacity below the number
  // of entries is taken as that number.
  static std::string Encode(const corvath::ParamsFile& file);
  // Each item must be a ParamData class (any namespace and library) with Name (text) and Level
  // (32-bit), by plain or automatic-property field names.
  static engine::Result<corvath::ParamsFile> Decode(std::string_view bytes);
};

}  // namespace org::vandrel::framework::services
