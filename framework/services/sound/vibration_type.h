#pragma once
// The typed vibrations the framework asks the device for.

#include <cstdint>

namespace org::vandrel::framework::services {

enum class VibrationType : std::int32_t {
  WARNING = 0,
  FAILURE = 1,
  SUCCESS = 2,
  LIGHT = 3,
  MEDIUM = 4,
  HEAVY = 5,
  DEFAULT = 6,
  VIBRATE = 7,
  SELECTION = 8,
};

// "LIGHT" and so on; "UNKNOWN" outside the enumeration.
const char* ToString(VibrationType type);

}  // namespace org::vandrel::framework::services
