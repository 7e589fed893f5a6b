#include "platform/notifications/local_clock.h"

#include <cmath>
#include <ctime>

namespace platform::notifications {

namespace {
// Delays beyond this are taken as this: a bad record must not overflow the clock's ticks.
constexpr double MAX_MINUTES = 100.0 * 366 * 24 * 60;
}  // namespace

LocalTime LocalClock::now() {
  const auto system = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(system);
  // The zone's offset at this instant, summer time included: the UTC fields read as local time
  // lie exactly one offset before now. An unknown zone reads as UTC.
  std::tm local{};
  std::tm utc{};
  long offset = 0;
  if (localtime_r(&seconds, &local) && gmtime_r(&seconds, &utc)) {
    utc.tm_isdst = local.tm_isdst;
    const std::time_t utcAsLocal = std::mktime(&utc);
    if (utcAsLocal != static_cast<std::time_t>(-1)) offset = static_cast<long>(seconds - utcAsLocal);
  }
  return time_point(system.time_since_epoch() + std::chrono::seconds(offset));
}

LocalTime AddMinutes(LocalTime from, double minutes) {
  if (std::isnan(minutes)) return from;
  minutes = std::fmax(-MAX_MINUTES, std::fmin(minutes, MAX_MINUTES));
  return from + std::chrono::duration_cast<LocalClock::duration>(std::chrono::duration<double, std::ratio<60>>(minutes));
}

}  // namespace platform::notifications
