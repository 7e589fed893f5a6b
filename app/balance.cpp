#include "app/balance.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <system_error>

#include "app/built_in_player.h"
#include "app/game_content.h"
#include "app/platform_stand_ins.h"
#include "engine/core/engine.h"
#include "game/model/offline_record.h"
#include "game/model/params_controller.h"
#include "game/model/user_data_controller.h"
#include "game/stage/controller/stage.h"

namespace corvath {

using org::vandrel::corvath::OfflineRecord;
using org::vandrel::corvath::ParamsController;
using org::vandrel::pellmoor::controllers::UpdateUserType;
using org::vandrel::pellmoor::controllers::UserDataController;
using org::vandrel::pellmoor::models::UserData;

namespace {

// The player's tapping rate: twice a second, as a player who keeps a finger busy.
constexpr double TAPS_PER_SECOND = 2;
// A player who comes back after a night: eight hours away every 50 stages.
constexpr int BREAK_EVERY_STAGES = 50;
constexpr double BREAK_SECONDS = 8 * 3600;

// Leaves the game for `seconds` and comes back, as the offline earnings see it: the game goes to
// the background (which saves the date of leaving), the date moves back by the absence, and the
// game returns. The calendar itself does not jump, so timers see no time pass.
void TakeBreak(engine::Engine& engine, double seconds) {
  engine.SetApplicationPaused(true);
  OfflineRecord::SetLastSeen(engine.GetTime().UnixTime() - seconds);
  engine.SetApplicationPaused(false);
}

int UpgradeLevelsSum() {
  ParamsController& params = ParamsController::Instance();
  int sum = 0;
  for (std::size_t i = 0; i < params.Count(); ++i) sum += params.At(i).Level();
  return sum;
}

std::vector<int> UpgradeLevels() {
  ParamsController& params = ParamsController::Instance();
  std::vector<int> levels;
  for (std::size_t i = 0; i < params.Count(); ++i) levels.push_back(params.At(i).Level());
  return levels;
}

// Removes the folder when the run is over, whichever way it ends.
struct FolderGuard {
  std::filesystem::path folder;
  ~FolderGuard() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
};

std::filesystem::path RunFolder(const BalanceSettings& settings, const BalancePlayer& player) {
  if (!settings.dataFolder.empty()) return settings.dataFolder;
  return std::filesystem::temp_directory_path() /
         ("corvath-balance-" + std::to_string(::getpid()) + "-" + player.name);
}

// Follows one run frame by frame and closes a stage's record when the next stage's scene begins.
class StageRecorder {
 public:
  explicit StageRecorder(BalanceRun& run) : _run(run) {
    UserDataController::Instance().OnUpdateUser().Subscribe(_onUpdate);
  }
  ~StageRecorder() { UserDataController::Instance().OnUpdateUser().Unsubscribe(_onUpdate); }
  StageRecorder(const StageRecorder&) = delete;
  StageRecorder& operator=(const StageRecorder&) = delete;

  void AfterFrame(double now) {
    const int levels = UpgradeLevelsSum();
    // The registry's first levels are where the player starts, not purchases.
    if (_levels > 0 && levels > _levels) Purchased(now, levels - _levels);
    _levels = levels;
    Stage* current = Stage::Instance();
    if (!current || current == _stage.Get()) return;
    _stage = current;
    if (_open) Close(now);
    _open = true;
    _record = {.stage = UserDataController::Instance().Stage(),
               .startedAt = now,
               .coinsBefore = UserDataController::Instance().Coins()};
    _coins = _record.coinsBefore;
    _wonAt = -1;
  }
  void Watch(double now) {
    if (Stage* stage = _stage.Get(); stage && stage->IsWon() && _wonAt < 0) _wonAt = now;
  }
  int Closed() const { return static_cast<int>(_run.stages.size()); }

 private:
  void Purchased(double now, int count) {
    if (_run.firstPurchaseAt < 0) _run.firstPurchaseAt = now;
    _record.longestPurchaseGap = std::max(_record.longestPurchaseGap, now - _lastPurchase);
    _lastPurchase = now;
    _record.purchases += count;
  }
  void Close(double now) {
    // A stage is recorded once won; the one playing when the run stops is left out.
    if (_wonAt < 0) return;
    _record.seconds = _wonAt - _record.startedAt;
    _record.coinsAfter = UserDataController::Instance().Coins();
    _record.level = UserDataController::Instance().Level();
    _record.upgrades = UpgradeLevels();
    if (_run.upgradeNames.empty())
      for (std::size_t i = 0; i < ParamsController::Instance().Count(); ++i)
        _run.upgradeNames.push_back(ParamsController::Instance().At(i).Name());
    _record.longestPurchaseGap = std::max(_record.longestPurchaseGap, now - _lastPurchase);
    _run.stages.push_back(_record);
  }

  void OnUpdateUser(const UserData& user, UpdateUserType type) {
    if (type != UpdateUserType::COIN) return;
    // Every payment and every price comes as its own change.
    if (user.Coins() > _coins) _record.coinsEarned += user.Coins() - _coins;
    _coins = user.Coins();
  }

  BalanceRun& _run;
  engine::Callback<void(const UserData&, UpdateUserType)> _onUpdate =
      engine::Callback<void(const UserData&, UpdateUserType)>::Bind(this, &StageRecorder::OnUpdateUser);
  double _coins = 0;
  engine::Handle<Stage> _stage;
  StageRecord _record;
  bool _open = false;
  double _wonAt = -1;
  double _lastPurchase = 0;
  int _levels = 0;
};

}  // namespace

const std::vector<BalancePlayer>& BalancePlayers() {
  static const std::vector<BalancePlayer> players{
      {.name = "no_ads"},
      {.name = "videos", .watchVideos = true},
      {.name = "videos_taps", .watchVideos = true, .tapsPerSecond = TAPS_PER_SECOND},
      {.name = "no_ads_breaks", .breakEveryStages = BREAK_EVERY_STAGES, .breakSeconds = BREAK_SECONDS},
  };
  return players;
}

BalanceRun PlayBalance(const BalancePlayer& player, const BalanceSettings& settings) {
  BalanceRun run{.player = player};
  const FolderGuard folder{RunFolder(settings, player)};
  std::error_code ignored;
  std::filesystem::remove_all(folder.folder, ignored);
  std::filesystem::create_directories(folder.folder, ignored);

  engine::Engine engine({.dataFolder = folder.folder, .app = {.bundleIdentifier = RELEASE_BUNDLE}, .seed = settings.seed});
  engine::Result<std::shared_ptr<GameContent>> game = LoadGame(engine);
  if (!game) {
    engine.Log().Error("PlayBalance: " + game.Error());
    return run;
  }
  InstallPlatform(engine, game.Value()->adNetwork, {.ads = true});

  // The built-in player collects the offline earnings' menu after a break as it collects the win
  // menu.
  const engine::Time& time = engine.GetTime();
  const double start = time.TimeSinceStart();
  auto now = [&] { return time.TimeSinceStart() - start; };
  engine.Scenes().LoadSceneAsync(engine.Scenes().ScenePathByBuildIndex(0));
  BuiltInPlayer builtIn(engine, player.watchVideos, player.tapsPerSecond);
  StageRecorder recorder(run);
  // One stage more than asked: a stage is closed when the next one begins.
  while (recorder.Closed() < settings.stages && now() < settings.maxSeconds && !engine.QuitRequested()) {
    builtIn.BeforeFrame(now());
    engine.Step(settings.frameTime);
    recorder.Watch(now());
    const int closed = recorder.Closed();
    recorder.AfterFrame(now());
    if (player.breakEveryStages > 0 && recorder.Closed() != closed && recorder.Closed() % player.breakEveryStages == 0)
      TakeBreak(engine, player.breakSeconds);
  }
  run.gameSeconds = now();
  return run;
}

void WriteBalanceCsv(const std::vector<BalanceRun>& runs, std::ostream& out) {
  out << "player,stage,started_at_s,stage_s,coins_before,coins_after,coins_earned,purchases,longest_purchase_gap_s,"
         "level";
  const std::vector<std::string>& names = runs.empty() ? std::vector<std::string>{} : runs.front().upgradeNames;
  for (const std::string& name : names) out << ',' << name;
  out << '\n';
  char line[256];
  for (const BalanceRun& run : runs) {
    for (const StageRecord& r : run.stages) {
      std::snprintf(line, sizeof line, "%s,%d,%.2f,%.2f,%.6g,%.6g,%.6g,%d,%.2f,%d", run.player.name.c_str(), r.stage,
                    r.startedAt, r.seconds, r.coinsBefore, r.coinsAfter, r.coinsEarned, r.purchases,
                    r.longestPurchaseGap, r.level);
      out << line;
      for (int level : r.upgrades) out << ',' << level;
      out << '\n';
    }
  }
}

void WriteBalanceSummary(const std::vector<BalanceRun>& runs, std::ostream& out) {
  out << "# Balance report\n\n";
  out << "Each built-in player starts a new game with the same seed and plays in game time.\n\n";
  out << "| player | stages | game time | first stage | first purchase | shortest stage | longest stage | "
         "longest wait for a purchase, first 10 min |\n";
  out << "|---|---|---|---|---|---|---|---|\n";
  char line[512];
  for (const BalanceRun& run : runs) {
    double shortest = 0, longest = 0, waitEarly = 0;
    for (std::size_t i = 0; i < run.stages.size(); ++i) {
      const StageRecord& r = run.stages[i];
      shortest = i == 0 ? r.seconds : std::min(shortest, r.seconds);
      longest = std::max(longest, r.seconds);
      if (r.startedAt < 600) waitEarly = std::max(waitEarly, r.longestPurchaseGap);
    }
    const double first = run.stages.empty() ? 0 : run.stages.front().seconds;
    std::snprintf(line, sizeof line, "| %s | %zu | %.0f s | %.1f s | %.1f s | %.1f s | %.1f s | %.1f s |\n",
                  run.player.name.c_str(), run.stages.size(), run.gameSeconds, first, run.firstPurchaseAt, shortest,
                  longest, waitEarly);
    out << line;
  }
  out << "\n![Stage time per stage](stage_time.png)\n\n![Coins per stage](coins.png)\n\n"
         "The data: [balance.csv](balance.csv), one row per stage and player.\n";
}

}  // namespace corvath
