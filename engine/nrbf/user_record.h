#pragma once
// The player record of "User.dat" as plain values, and its bytes.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/result.h"

namespace engine::nrbf {

// Fields in the order the file holds them.
struct UserRecord {
  double coins = 0;
  std::int32_t level = 0;
  std::int32_t stage = 0;
  float stageProgress = 0;

  bool operator==(const UserRecord&) const = default;
};

// Exactly the bytes the reference serialiser writes for a UserData with these values.
std::string WriteUserRecord(const UserRecord& record);

// Needs a root class named UserData (any namespace and library) with Coins (double), Level and
// Stage (32-bit) and StageProgress (single), by plain or automatic-property field names.
Result<UserRecord> ReadUserRecord(std::string_view bytes);

}  // namespace engine::nrbf
