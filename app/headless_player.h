#pragma once
// The headless run: the game plays by itself at a fixed simulated frame time, and a built-in player
// does what a player would: spends coins on the cheapest upgrades it can afford while the soldiers
// shoot (and, if asked to, takes the next one for a rewarded video when short of coins), and
// collects each win after watching the fireworks for a moment. One line per stage won.

#include <optional>
#include <ostream>

#include "engine/core/engine.h"
#include "platform/ads/simulated_ad_network.h"

namespace corvath {

struct HeadlessSettings {
  double seconds = 3600;        // game seconds to simulate at most
  int stages = 10;              // stages to win before stopping
  long frames = -1;             // frames to simulate at most; negative for no limit
  float frameTime = 1.0f / 60;  // simulated seconds per frame
  bool watchVideos = false;     // take an upgrade for a rewarded video when coins are short
};

struct HeadlessResult {
  int stagesWon = 0;
  double gameSeconds = 0;
  double wallSeconds = 0;
  // What the simulated ad network served; empty when the run had none.
  std::optional<platform::ads::SimulatedAdNetwork::Counters> ads;
};

// Seconds of play between two shopping rounds, and the pause between a win and its collection.
inline constexpr double SHOPPING_INTERVAL = 2.0;
inline constexpr double COLLECT_DELAY = 1.5;

// Loads the first scene of the list and plays until either limit is reached. The game must be
// loaded (LoadGame) on `engine` first.
HeadlessResult PlayHeadless(engine::Engine& engine, const HeadlessSettings& settings, std::ostream& out);

}  // namespace corvath
