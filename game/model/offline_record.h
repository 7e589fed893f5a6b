#pragma once
// What offline earnings keep between runs, in the engine's key-value store ("User.dat" keeps its
// format for the readers that rely on it): the date the player left, the coins and play time of
// the last stages won, and a credit not yet collected. Numbers are stored as text so that a double
// survives; a value that does not read back as a finite number of at least 0 reads as absent.
// Without a running engine nothing is read or written.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace org::vandrel::corvath {

class OfflineRecord {
 public:
  OfflineRecord() = delete;

  static constexpr const char* LAST_SEEN_KEY = "OfflineLastSeen";
  static constexpr const char* RECENT_STAGES_KEY = "OfflineRecentStages";
  static constexpr const char* PENDING_COINS_KEY = "OfflinePendingCoins";
  static constexpr const char* PENDING_AWAY_KEY = "OfflinePendingAway";
  static constexpr const char* PENDING_CREDITED_KEY = "OfflinePendingCredited";
  // The rate is taken over this many stages: recent enough that upgrades count once played,
  // enough that one short stage does not swing it.
  static constexpr std::size_t RECENT_STAGES = 3;

  struct StagePlay {
    double coins = 0;
    double seconds = 0;  // of game time
  };
  // A credit offered and not yet collected.
  struct Credit {
    double coins = 0;
    double awaySeconds = 0;      // the whole absence
    double creditedSeconds = 0;  // the part that paid, at most the cap
  };

  // Seconds since 1970-01-01 UTC on the engine's calendar.
  static std::optional<double> LastSeen();
  static void SetLastSeen(double unixSeconds);
  static void ClearLastSeen();

  // Keeps the last RECENT_STAGES; a stage of no time or of coins that are not finite is ignored.
  static void AddStage(StagePlay stage);
  // Oldest first; empty when none is stored or the text is damaged.
  static std::vector<StagePlay> RecentStages();
  // The coins of the recent stages over their play time; 0 without any.
  static double CoinsPerSecond();

  static std::optional<Credit> Pending();
  static void SetPending(const Credit& credit);
  static void ClearPending();

  // The stored forms. A number is the whole text as a finite value of at least 0; the stages are
  // pairs of coins and seconds (above 0) separated by spaces, and a list that is damaged anywhere
  // reads as empty; only the last RECENT_STAGES are kept.
  static std::optional<double> ParseNumber(const std::string& text);
  static std::string NumberText(double value);
  static std::vector<StagePlay> ParseStages(const std::string& text);
  static std::string StagesText(const std::vector<StagePlay>& stages);
};

}  // namespace org::vandrel::corvath
