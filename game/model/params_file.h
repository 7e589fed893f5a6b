#pragma once
// How the upgrade levels are stored in "Params.dat": an ordered list of (Name, Level) records,
// laid out as a generic list with its item array, size and version.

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
  };
  std::vector<Entry> entries;
  // The list's item-array length and change count, as a list grown by one Add per entry has them.
  int capacity = 0;
  int version = 0;

  // The shape a list gets when `count` entries are added one by one to an empty list.
  static ParamsFile Grown(std::vector<Entry> entries);
};

}  // namespace org::vandrel::corvath

namespace org::vandrel::framework::services {

template <>
struct SaveRecord<corvath::ParamsFile> {
  static std::string Encode(const corvath::ParamsFile& file);
  static engine::Result<corvath::ParamsFile> Decode(std::string_view bytes);
};

}  // namespace org::vandrel::framework::services
