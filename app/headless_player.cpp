/*
 * Drives the engine frame by frame while the built-in player presses buttons, and writes a line to
 * the stream for each win collected. Within a frame the player acts first, then the engine steps,
 * then the offline report and the stage tracking look at the outcome. The stage's start and win
 * times are noted as they are seen, and the line is written only once the player reports the
 * collection. Game time counts from the call, not from the engine's start. The save trace and the
 * simulated absence are set up before the first scene is loaded.
 */
#include "app/headless_player.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "app/built_in_player.h"
#include "engine/core/connection.h"
#include "framework/services/service_save_data.h"
#include "game/model/offline_earnings.h"
#include "game/model/string_extensions.h"
#include "game/model/user_data_controller.h"
#include "game/stage/controller/stage.h"

namespace corvath {

using org::vandrel::pellmoor::controllers::UserDataController;

namespace {

// Each line is written at once, so a run killed at any moment leaves every line of its saves.
void TraceSaves(engine::Engine& engine, const std::string& path) {
  // Append mode extends an existing trace instead of emptying it. A file that cannot be opened
  // costs only the trace: the error is logged and the run goes on.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) {
    engine.Log().Error("PlayHeadless: cannot open the save trace " + path + " (" + std::strerror(errno) + ")");
    return;
  }
  // Closed when the service forgets the observer, at the engine's shutdown.
  auto file = std::shared_ptr<int>(new int(fd), [](int* owned) {
    ::close(*owned);
    delete owned;
  });
  org::vandrel::framework::services::ServiceSaveData::SetSaveObserver(
      [file](const std::string& name, std::string_view bytes) {
        // The 64-bit FNV-1a hash: xor the byte first, then multiply, with unsigned wrap-around
        // intended. A save of no bytes keeps the starting value and prints as cbf29ce484222325.
        std::uint64_t hash = 14695981039346656037ull;
        for (unsigned char byte : bytes) hash = (hash ^ byte) * 1099511628211ull;
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        char line[512];
        // snprintf returns the length the whole line needs, not what fitted, so the write is
        // capped: a line needing 600 characters gives 511 bytes, never a read past the buffer.
        const int length = std::snprintf(line, sizeof line, "%.6f %s %016llx\n", seconds, name.c_str(),
                                         static_cast<unsigned long long>(hash));
        // A line that cannot be written only thins the trace.
        if (length > 0 && ::write(*file, line, std::min<std::size_t>(length, sizeof line - 1)) < 0) return;
      });
}

// One line per offline credit collected, once the run's offline earnings exist; with an absence
// that earned nothing (no stage won yet to take a rate from), one line that says so.
class OfflineReport {
 public:
  OfflineReport(std::ostream& out, double away) : _out(out), _away(away) {}
  void AfterFrame() {
    org::vandrel::corvath::OfflineEarnings* earnings = org::vandrel::corvath::OfflineEarnings::Instance();
    if (!earnings || earnings == _earnings.Get()) return;
    _earnings = earnings;
    _connection = earnings->OnCollected().Subscribe(
        [this](double coins, double awaySeconds) { Print(awaySeconds, coins); });
    // It has started in this frame, so an absence is credited by now.
    if (_away > 0 && !earnings->HasPending()) Print(_away, 0);
  }

 private:
  // The balance is read at the moment of printing, while the amount and the absence come from the
  // caller.
  void Print(double awaySeconds, double coins) {
    _out << "offline away " << StringExtensions::FormatFixed(awaySeconds, 0) << " s paid "
         << StringExtensions::FormatFixed(coins, 0) << " coins "
         << StringExtensions::FormatFixed(UserDataController::Instance().Coins(), 0) << std::endl;
  }

  std::ostream& _out;
  double _away;
  engine::Handle<org::vandrel::corvath::OfflineEarnings> _earnings;
  engine::ScopedConnection _connection;  // ends with the run, before `_out` may go
};

}  // namespace

HeadlessResult PlayHeadless(engine::Engine& engine, const HeadlessSettings& settings, std::ostream& out) {
  const auto wallStart = std::chrono::steady_clock::now();
  const engine::Time& time = engine.GetTime();
  const double gameStart = time.TimeSinceStart();
  auto now = [&] { return time.TimeSinceStart() - gameStart; };

  if (!settings.saveTrace.empty()) TraceSaves(engine, settings.saveTrace);
  // A frame rate already set is kept. Rounding matters: 1.0f / 60 as a float gives about
  // 59.999997, which a plain cast would turn into 59 instead of 60.
  if (settings.realTime && time.TargetFrameRate() <= 0)
    engine.GetTime().SetTargetFrameRate(static_cast<int>(std::lround(1.0 / settings.frameTime)));
  if (settings.away > 0) org::vandrel::corvath::OfflineEarnings::SimulateAbsence(settings.away);
  engine.Scenes().LoadSceneAsync(engine.Scenes().ScenePathByBuildIndex(0));

  HeadlessResult result;
  OfflineReport offlineReport(out, settings.away);
  BuiltInPlayer player(engine, settings.watchVideos);
  // A handle rather than a pointer, since a later stage may be created at the address of the one
  // before and would then pass for the same stage.
  engine::Handle<Stage> stage;
  double stageStart = 0, wonAt = -1;
  int wonStage = 0;
  // The limits are checked before a frame, so the last one may carry the game time slightly past
  // `seconds`. A `continue` in the body still counts its frame.
  for (long frame = 0; result.stagesWon < settings.stages && now() < settings.seconds &&
                      (settings.frames < 0 || frame < settings.frames) && !engine.QuitRequested();
       ++frame) {
    player.BeforeFrame(now());
    if (settings.realTime) engine.StepRealTime();
    else engine.Step(settings.frameTime);
    offlineReport.AfterFrame();

    Stage* current = Stage::Instance();
    if (!current) continue;
    // A new stage restarts the clock and clears the win. First seen at 3.0 and won at 45.5, a
    // stage is reported with 42.5 seconds; the wait before collection is not counted.
    if (current != stage.Get()) {
      stage = current;
      stageStart = now();
      wonAt = -1;
    }
    if (current->IsWon() && wonAt < 0) {
      wonAt = now();
      wonStage = UserDataController::Instance().Stage();
    }
    // Asking also clears the player's flag, so one collection counts one win.
    if (!player.TakeCollected()) continue;

    UserDataController& user = UserDataController::Instance();
    out << "stage " << wonStage << " time " << StringExtensions::FormatFixed(wonAt - stageStart, 1) << " s coins "
        << StringExtensions::FormatFixed(user.Coins(), 0) << " level " << user.Level() << " levels "
        << DescribeUpgradeLevels() << std::endl;
    ++result.stagesWon;
  }

  // The cast gives null when there is no network or it is of another kind, and `ads` then stays
  // empty.
  if (auto* network = dynamic_cast<platform::ads::SimulatedAdNetwork*>(platform::ads::AdsSdk::Current()))
    result.ads = network->GetCounters();
  result.gameSeconds = now();
  result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  return result;
}

}  // namespace corvath
