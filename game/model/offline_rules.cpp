/*
 * Turns two dates and a coin rate into pay, one step feeding the next: absence, credited part,
 * coins.
 */
#include "game/model/offline_rules.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace org::vandrel::corvath {

double OfflineRules::AbsenceSeconds(double seenAt, double now, double ranSince) {
  if (!std::isfinite(seenAt) || !std::isfinite(now) || !std::isfinite(ranSince)) return 0;
  if (now < seenAt) return 0;
  // Left at 1000, back at 1100: 30 s of running leave 70, which counts; 50 leave 50, which gives
  // 0.
  const double away = now - seenAt - std::max(ranSince, 0.0);
  return away >= MIN_ABSENCE_SECONDS ? away : 0;
}

double OfflineRules::CreditedSeconds(double absenceSeconds, double capMinutes) {
  // Written so that NaN fails the tests.
  if (!(absenceSeconds > 0) || !(capMinutes > 0)) return 0;
  return std::min(absenceSeconds, capMinutes * 60);
}

double OfflineRules::Coins(double coinsPerSecond, double creditedSeconds) {
  if (!(coinsPerSecond > 0) || !(creditedSeconds > 0)) return 0;
  // A product that overflows to infinity becomes the largest double.
  return std::min(coinsPerSecond * creditedSeconds, std::numeric_limits<double>::max());
}

}  // namespace org::vandrel::corvath
