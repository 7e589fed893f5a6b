// Feeds arbitrary bytes to the key-value store as its "prefs.json": whatever the file holds, the
// store starts (with the file's settings or with none) and answers reads, never crashing.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/key_value_store.h"
#include "engine/core/log_stream.h"

namespace {

// A data folder of this process's own, emptied before each input (a malformed file is kept
// aside beside it) and removed at exit.
const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    std::filesystem::path path = std::filesystem::temp_directory_path() / ("corvath-prefs-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(path);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(Folder(), ignored);
    });
    return path;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(Folder(), ignored)) std::filesystem::remove(entry.path(), ignored);
  const std::filesystem::path file = Folder() / engine::KeyValueStore::FILE_NAME;
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  engine::LogStream log;
  engine::KeyValueStore store(file, log);
  for (const char* key : {"Sound", "Music", "Language", "Volume", ""}) {
    (void)store.GetInt(key);
    (void)store.GetFloat(key);
    (void)store.GetString(key);
  }
  // Nothing is written back: the store changed nothing.
  return 0;
}
