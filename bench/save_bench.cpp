// The game thread's cost of saving the player record as the game does it: coin changes during a
// frame, and whatever saving they cost up to the frame's end (the record is saved at most once a
// frame). Frames are paced at 60 a second of wall time, as in play, so the background writer
// rests, sleeps and wakes as it does then; the thread waits out each frame busy, as a game thread
// at work would, and only the changes and the frame are timed. The counter "median_us" is the
// median frame; the case of no changes is the frame alone, to take off. Against these, encoding
// alone and a synchronous crash-safe write.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/file_io.h"
#include "framework/services/service_save_data.h"
#include "game/model/user_data.h"
#include "game/model/user_data_controller.h"
#include "game/model/user_data_record.h"

namespace {

using org::vandrel::framework::services::SaveRecord;
using org::vandrel::framework::services::ServiceSaveData;
using org::vandrel::pellmoor::controllers::IncCoinsType;
using org::vandrel::pellmoor::controllers::UserDataController;
using org::vandrel::pellmoor::models::UserData;
using Clock = std::chrono::steady_clock;

constexpr auto FRAME = std::chrono::microseconds(16'667);
constexpr int FRAMES = 300;

std::filesystem::path BenchFolder() {
  // The working folder rather than the temporary one, which is often in memory: the disk is what
  // the game writes to.
  auto folder = std::filesystem::current_path() / "corvath-save-bench";
  std::filesystem::create_directories(folder);
  return folder;
}

// state.range(0) coin changes, then the frame; one iteration per paced frame.
void BM_CoinChangesInAFrame(benchmark::State& state) {
  engine::Engine engine({.dataFolder = BenchFolder(), .seed = 1});
  UserDataController& user = UserDataController::Instance();
  user.Init();
  const int changes = static_cast<int>(state.range(0));
  std::vector<double> frames;
  frames.reserve(FRAMES);
  Clock::time_point next = Clock::now();
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < changes; ++i) user.ChangeCoins(1, IncCoinsType::NONE, {});
    engine.Step(1.0f / 60);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(seconds);
    frames.push_back(seconds);
    next += FRAME;
    while (Clock::now() < next) {
    }  // busy, so the core neither sleeps nor slows down
  }
  std::nth_element(frames.begin(), frames.begin() + frames.size() / 2, frames.end());
  state.counters["median_us"] = frames[frames.size() / 2] * 1e6;
  // Outside the timed frames: the disk work is the background writer's, not the game thread's.
  ServiceSaveData::Flush();
}
BENCHMARK(BM_CoinChangesInAFrame)->Arg(0)->Arg(1)->Arg(3)->UseManualTime()->Iterations(FRAMES)->Unit(benchmark::kMicrosecond);

void BM_SaveUserRecordSynchronously(benchmark::State& state) {
  const auto file = BenchFolder() / "User-sync.dat";
  UserData data = UserData::NewInstance();
  for (auto _ : state) {
    data.ChangeCoins(1);
    benchmark::DoNotOptimize(engine::WriteFileAtomically(file, SaveRecord<UserData>::Encode(data)));
  }
}
BENCHMARK(BM_SaveUserRecordSynchronously)->Unit(benchmark::kMicrosecond);

void BM_EncodeUserRecord(benchmark::State& state) {
  UserData data = UserData::NewInstance();
  for (auto _ : state) benchmark::DoNotOptimize(SaveRecord<UserData>::Encode(data));
}
BENCHMARK(BM_EncodeUserRecord);

}  // namespace

BENCHMARK_MAIN();
