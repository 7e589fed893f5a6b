#pragma once
// The device's local wall clock: the date and time as the device shows them in its own time zone,
// with no zone attached. Notifications fire by it, so a reminder set for 20:00 rings at 20:00 on
// the device's clock even if the zone changes in between.

#include <chrono>

namespace platform::notifications {

struct LocalClock {
  using duration = std::chrono::system_clock::duration;
  using rep = duration::rep;
  using period = duration::period;
  using time_point = std::chrono::time_point<LocalClock, duration>;
  static constexpr bool is_steady = false;

  // Reads the system clock and the device's time zone.
  static time_point now();
};

using LocalTime = LocalClock::time_point;

// `minutes` from `from`, fractions of a minute included; at most a century either way, NaN as 0.
LocalTime AddMinutes(LocalTime from, double minutes);

}  // namespace platform::notifications
