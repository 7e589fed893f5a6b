#pragma once
// The upgrade levels of "Params.dat" (a generic list of ParamData records) as plain values, and
// their bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.h"

namespace engine::nrbf {

struct ParamRecord {
  std::string name;
  std::int32_t level = 0;

  bool operator==(const ParamRecord&) const = default;
};

// The list as the file stores it: the records, the length of the list's backing store (the slots
// past the records are written as nulls) and the list's change count.
struct ParamList {
  std::vector<ParamRecord> params;
  std::int32_t capacity = 0;
  std::int32_t version = 0;

  bool operator==(const ParamList&) const = default;
};

// The backing store a new list has after `count` additions: 0, then 4, doubling when full.
std::int32_t CapacityAfterAdds(std::size_t count);
// `params` as a new list that had them added one by one: that capacity, and one change per add.
ParamList ParamListAfterAdds(std::vector<ParamRecord> params);

// Exactly the bytes the reference serialiser writes for such a list. A capacity below the number
// of records is taken as that number.
std::string WriteParamList(const ParamList& list);

// Needs a root generic list class with _items (an array of ParamData classes, any namespace and
// library, nulls only past _size), _size and _version; each record has Name (text) and Level
// (32-bit), by plain or automatic-property field names.
Result<ParamList> ReadParamList(std::string_view bytes);

}  // namespace engine::nrbf
