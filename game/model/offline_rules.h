#pragma once
// The rules of offline earnings: how much of an absence counts, and what it pays. Pure functions
// of their arguments, so every case can be checked without a clock.

namespace org::vandrel::corvath {

class OfflineRules {
 public:
  OfflineRules() = delete;

  // A shorter absence pays nothing: switching apps for a moment is not time away.
  static constexpr double MIN_ABSENCE_SECONDS = 60;

  // Seconds away from `seenAt` (the date saved on leaving) to `now`, less `ranSince`, the seconds
  // the game itself ran in between. 0 when a value is not finite, when `now` is before `seenAt`
  // (the clock moved back, or the record comes from the future) or when less than a minute is left.
  static double AbsenceSeconds(double seenAt, double now, double ranSince);
  // Of `absenceSeconds`, the part that pays: at most `capMinutes`; 0 for a cap that is not positive.
  static double CreditedSeconds(double absenceSeconds, double capMinutes);
  // `coinsPerSecond` over `creditedSeconds`; 0 unless both are positive, and always finite.
  static double Coins(double coinsPerSecond, double creditedSeconds);
};

}  // namespace org::vandrel::corvath
