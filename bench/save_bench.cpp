// The game thread's cost of one save of the player record: encoding plus the hand-over to the
// background writer, against encoding plus a synchronous crash-safe write.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/file_io.h"
#include "framework/services/service_save_data.h"
#include "game/model/user_data.h"
#include "game/model/user_data_record.h"

namespace {

using org::vandrel::framework::services::SaveRecord;
using org::vandrel::framework::services::ServiceSaveData;
using org::vandrel::pellmoor::models::UserData;

std::filesystem::path BenchFolder() {
  // The working folder rather than the temporary one, which is often in memory: the disk is what
  // the game writes to.
  auto folder = std::filesystem::current_path() / "corvath-save-bench";
  std::filesystem::create_directories(folder);
  return folder;
}

void BM_SaveUserRecord(benchmark::State& state) {
  engine::Engine engine({.dataFolder = BenchFolder()});
  UserData data = UserData::NewInstance();
  for (auto _ : state) {
    data.ChangeCoins(1);
    ServiceSaveData::Save(data, "User.dat");
  }
  // Outside the timed loop: the disk work is the background writer's, not the game thread's.
  ServiceSaveData::Flush();
}
BENCHMARK(BM_SaveUserRecord);

void BM_SaveUserRecordSynchronously(benchmark::State& state) {
  const auto file = BenchFolder() / "User-sync.dat";
  UserData data = UserData::NewInstance();
  for (auto _ : state) {
    data.ChangeCoins(1);
    benchmark::DoNotOptimize(engine::WriteFileAtomically(file, SaveRecord<UserData>::Encode(data)));
  }
}
BENCHMARK(BM_SaveUserRecordSynchronously);

void BM_EncodeUserRecord(benchmark::State& state) {
  UserData data = UserData::NewInstance();
  for (auto _ : state) benchmark::DoNotOptimize(SaveRecord<UserData>::Encode(data));
}
BENCHMARK(BM_EncodeUserRecord);

}  // namespace

BENCHMARK_MAIN();
