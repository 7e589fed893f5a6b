#pragma once
// The headless run: the game plays by itself at a fixed simulated frame time, and the built-in
// player (built_in_player.h) presses the screens' buttons as a person would. One line per stage
// won: its number, how long it took, the coins, the player's level and the upgrade levels.

#include <optional>
#include <ostream>
#include <string>

#include "engine/core/engine.h"
#include "platform/ads/simulated_ad_network.h"

namespace corvath {

struct HeadlessSettings {
  double seconds = 3600;        // game seconds to simulate at most
  int stages = 10;              // stages to win before stopping
  long frames = -1;             // frames to simulate at most; negative for no limit
  float frameTime = 1.0f / 60;  // simulated seconds per frame
  bool watchVideos = false;     // take offered videos: upgrades when short, bonuses, tripled level-ups
  bool realTime = false;        // frames on the wall clock at the game's frame rate, not as fast as it goes
  // When set, one line per save handed to the writer is appended to this file for the rest of the
  // engine's run: "<steady-clock seconds> <file name> <FNV-1a 64 of the bytes, hex>".
  std::string saveTrace;
  // Seconds the player was away before the run (OfflineEarnings::SimulateAbsence); 0 for none.
  // A line "offline away <seconds> s paid <coins> coins <balance>" tells each credit collected.
  double away = 0;
};

struct HeadlessResult {
  int stagesWon = 0;
  double gameSeconds = 0;
  double wallSeconds = 0;
  // What the simulated ad network served; empty when the run had none.
  std::optional<platform::ads::SimulatedAdNetwork::Counters> ads;
};

// Loads the first scene of the list and plays until either limit is reached. The game must be
// loaded (LoadGame) on `engine` first.
HeadlessResult PlayHeadless(engine::Engine& engine, const HeadlessSettings& settings, std::ostream& out);

}  // namespace corvath
