#pragma once
// The balance simulation: built-in players each play a new game headless, in game time and from
// the same seed, and every won stage is recorded with what pacing shows: how long it took, the
// coins before and after it, the upgrades bought and the longest wait for one. One engine (and one
// fresh data folder) per call. Two long runs one after another in one process do not always
// repeat the second one exactly, so the report gives each player a process of its own.

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace corvath {

struct BalancePlayer {
  std::string name;
  bool watchVideos = false;   // every video offered, the win's multiplied reward included
  double tapsPerSecond = 0;   // taps on the army's ground while a stage plays
  // Every this many stages the player leaves the game for breakSeconds before the next stage
  // (the game goes to the background and comes back), and collects the offline earnings; 0 never.
  int breakEveryStages = 0;
  double breakSeconds = 0;
};

// No ads; every video; every video and two taps a second; no ads and a night away every 50 stages.
const std::vector<BalancePlayer>& BalancePlayers();

struct BalanceSettings {
  int stages = 500;                  // stages each player wins
  double maxSeconds = 200000;        // game seconds a player plays at most
  float frameTime = 1.0f / 30;       // simulated seconds per frame
  std::uint64_t seed = 1;
  // Made for each player's run and removed after it; empty for a fresh temporary folder.
  std::filesystem::path dataFolder;
};

struct StageRecord {
  int stage = 0;
  double startedAt = 0;    // game seconds since the player's start, when the stage's scene began
  double seconds = 0;      // from the scene's start to the win
  double coinsBefore = 0;  // when the stage began
  double coinsAfter = 0;   // when the next one began, the win's reward in
  double coinsEarned = 0;  // paid in between: hits, level-ups, bonuses of videos, the win's reward
  int purchases = 0;       // upgrade levels bought from this stage's start to the next one's
  int level = 0;           // the player's level when the next stage began
  std::vector<int> upgrades;  // every upgrade's level then, in registry order
  // The longest time without a purchase that ended, or still ran, during this stage: from the
  // player's start until the first purchase, then between two purchases.
  double longestPurchaseGap = 0;
};

struct BalanceRun {
  BalancePlayer player;
  std::vector<StageRecord> stages;
  std::vector<std::string> upgradeNames;  // registry order
  double firstPurchaseAt = -1;            // game seconds; negative when nothing was bought
  double gameSeconds = 0;
};

// Plays `player` until it has won `settings.stages` stages or played `settings.maxSeconds`.
BalanceRun PlayBalance(const BalancePlayer& player, const BalanceSettings& settings);

// One row per stage and player, with a header row.
void WriteBalanceCsv(const std::vector<BalanceRun>& runs, std::ostream& out);
// The pacing of each player in a few lines and a table, and the pictures the report script draws.
void WriteBalanceSummary(const std::vector<BalanceRun>& runs, std::ostream& out);

}  // namespace corvath
