/*
 * Stores numbers and the stage list as text in the engine's key-value store and reads them back
 * through ParseNumber, so damaged text comes out as absent or empty. Single values go through
 * ReadKey and WriteKey, the list through ParseStages and StagesText. Nothing is cached: each call
 * looks the store up again, and CoinsPerSecond parses the list anew.
 */
#include "game/model/offline_record.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/key_value_store.h"

namespace org::vandrel::corvath {

namespace {

engine::KeyValueStore* Store() { return engine::Engine::HasCurrent() ? &engine::Engine::Current().Store() : nullptr; }

std::optional<double> ReadKey(const char* key) {
  engine::KeyValueStore* store = Store();
  if (!store || !store->HasKey(key)) return std::nullopt;
  return OfflineRecord::ParseNumber(store->GetString(key));
}

void WriteKey(const char* key, double value) {
  if (engine::KeyValueStore* store = Store()) store->SetString(key, OfflineRecord::NumberText(value));
}

void DeleteKey(const char* key) {
  if (engine::KeyValueStore* store = Store()) store->DeleteKey(key);
}

}  // namespace

std::optional<double> OfflineRecord::LastSeen() { return ReadKey(LAST_SEEN_KEY); }

void OfflineRecord::SetLastSeen(double unixSeconds) {
  // A date that is not finite would read back as absent, so it is refused here and the date
  // already stored stays.
  if (std::isfinite(unixSeconds)) WriteKey(LAST_SEEN_KEY, unixSeconds);
}

void OfflineRecord::ClearLastSeen() { DeleteKey(LAST_SEEN_KEY); }

void OfflineRecord::AddStage(StagePlay stage) {
  engine::KeyValueStore* store = Store();
  // The same limits as in ParseStages: one stored stage outside them would make the whole list
  // read as empty.
  if (!store || !std::isfinite(stage.coins) || stage.coins < 0 || !std::isfinite(stage.seconds) || stage.seconds <= 0)
    return;
  // Read, extend, rewrite: a damaged list reads as empty, so this stage then starts a fresh one.
  std::vector<StagePlay> stages = RecentStages();
  stages.push_back(stage);
  store->SetString(RECENT_STAGES_KEY, StagesText(stages));
}

std::vector<OfflineRecord::StagePlay> OfflineRecord::RecentStages() {
  engine::KeyValueStore* store = Store();
  return store ? ParseStages(store->GetString(RECENT_STAGES_KEY)) : std::vector<StagePlay>{};
}

double OfflineRecord::CoinsPerSecond() {
  double coins = 0, seconds = 0;
  // Totals are divided, not rates averaged: 100 coins in 10 s and 20 in 30 s give 120 / 40 = 3 a
  // second, so long stages weigh more.
  for (const StagePlay& stage : RecentStages()) {
    coins += stage.coins;
    seconds += stage.seconds;
  }
  const double rate = seconds > 0 ? coins / seconds : 0;
  // Sums that overflow give infinity or NaN, which count as no rate.
  return std::isfinite(rate) ? rate : 0;
}

std::optional<OfflineRecord::Credit> OfflineRecord::Pending() {
  const std::optional<double> coins = ReadKey(PENDING_COINS_KEY);
  // The coins alone decide whether a credit exists; a missing time only reads as 0.
  if (!coins || *coins <= 0) return std::nullopt;
  return Credit{.coins = *coins,
                .awaySeconds = ReadKey(PENDING_AWAY_KEY).value_or(0),
                .creditedSeconds = ReadKey(PENDING_CREDITED_KEY).value_or(0)};
}

void OfflineRecord::SetPending(const Credit& credit) {
  WriteKey(PENDING_COINS_KEY, credit.coins);
  WriteKey(PENDING_AWAY_KEY, credit.awaySeconds);
  WriteKey(PENDING_CREDITED_KEY, credit.creditedSeconds);
}

void OfflineRecord::ClearPending() {
  DeleteKey(PENDING_COINS_KEY);
  DeleteKey(PENDING_AWAY_KEY);
  DeleteKey(PENDING_CREDITED_KEY);
}

std::optional<double> OfflineRecord::ParseNumber(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // The end must be reached, so "12x" is refused, not read as 12; "nan" and "inf" parse but fail
  // the finite test.
  if (end != text.c_str() + text.size() || !std::isfinite(value) || value < 0) return std::nullopt;
  return value;
}

std::string OfflineRecord::NumberText(double value) {
  // Seventeen digits round-trip every double.
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

std::vector<OfflineRecord::StagePlay> OfflineRecord::ParseStages(const std::string& text) {
  std::istringstream input(text);
  std::vector<std::string> words;
  for (std::string word; input >> word;) words.push_back(word);
  // A damaged list is dropped whole: a half-read one would give a rate of the wrong stages.
  if (words.size() % 2 != 0) return {};
  std::vector<StagePlay> stages;
  for (std::size_t i = 0; i < words.size(); i += 2) {
    const std::optional<double> coins = ParseNumber(words[i]), seconds = ParseNumber(words[i + 1]);
    if (!coins || !seconds || *seconds <= 0) return {};
    stages.push_back({*coins, *seconds});
  }
  // The oldest go first: of five stages the first two are erased.
  if (stages.size() > RECENT_STAGES) stages.erase(stages.begin(), stages.end() - RECENT_STAGES);
  return stages;
}

std::string OfflineRecord::StagesText(const std::vector<StagePlay>& stages) {
  const std::size_t first = stages.size() > RECENT_STAGES ? stages.size() - RECENT_STAGES : 0;
  std::string text;
  for (std::size_t i = first; i < stages.size(); ++i) {
    if (!text.empty()) text += ' ';
    text += NumberText(stages[i].coins) + ' ' + NumberText(stages[i].seconds);
  }
  return text;
}

}  // namespace org::vandrel::corvath
