#pragma once
// Whole-file reads and crash-safe writes.

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/result.h"

namespace engine {

// The whole file as bytes; the failure names the file and the reason.
Result<std::string> ReadFile(const std::filesystem::path& path);

// Writes `bytes` to a temporary file beside `path`, flushes it to disk and renames it over `path`,
// so a crash at any point leaves either the old file or the new one, never a torn one.
// Creates the folder when missing. Returns the failure instead of throwing.
Result<bool> WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Moves an unreadable file aside as "<name>.corrupt" (replacing an older one) so it is kept for a
// look instead of being overwritten. Returns the new path, empty when the move failed.
std::filesystem::path KeepCorruptFile(const std::filesystem::path& path);

}  // namespace engine
