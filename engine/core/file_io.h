#pragma once
// Whole-file reads, crash-safe writes, and the kept copies of files that could not be used.

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/result.h"

namespace engine {

// The whole file as bytes; the failure names the file and the reason.
Result<std::string> ReadFile(const std::filesystem::path& path);

// Writes `bytes` to a temporary file beside `path` ("<name>.tmp"), flushes it to disk and renames
// it over `path`, so a crash at any point leaves either the old file or the new one, never a torn
// one. Creates the folder when missing. Returns the failure instead of throwing.
Result<bool> WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Removes the temporary files a crash in WriteFileAtomically leaves behind: every "*.tmp" file
// directly in `folder`. Call it at start, before anything writes there.
void RemoveStaleTemporaryFiles(const std::filesystem::path& folder);

// How many kept copies of one file stay; older ones are removed when a new one is made.
inline constexpr int KEPT_CORRUPT_COPIES = 5;

// Moves a file that cannot be used aside under a name of its own, "<name>.corrupt-YYYYMMDD-HHMMSS"
// (UTC, so the names sort by age; "-2", "-3", … when taken), so no kept copy is ever overwritten.
// Returns the new path, empty when the move failed.
std::filesystem::path KeepCorruptFile(const std::filesystem::path& path);
std::filesystem::path KeepCorruptFile(const std::filesystem::path& path, std::chrono::system_clock::time_point when);

// Writes `bytes` (a file as it was read) as such a kept copy of `path`, leaving `path` itself:
// for a file whose values were repaired and which is about to be replaced.
std::filesystem::path KeepCorruptCopy(const std::filesystem::path& path, std::string_view bytes);
std::filesystem::path KeepCorruptCopy(const std::filesystem::path& path, std::string_view bytes,
                                      std::chrono::system_clock::time_point when);

}  // namespace engine
