#pragma once
// One file that holds a player's saves and settings, to keep a copy or move them to another
// device. It is JSON: {"format": "corvath-saves", "version": 1, "files": {name: base64 bytes}}.
// Both directions work on a data folder that no running game is using (the game's own writers
// would put their state back over an import).
//
// Import never leaves the folder half changed: every file is checked by its reader before any is
// written, a bad export is refused with one message and nothing changed, and a write that fails
// part-way puts back what was there. Each file it replaces or removes is kept first as
// "<name>.before-import".

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.h"

namespace org::vandrel::framework::services {

// A file of the data folder that travels in an export, and its reader's verdict on a file's bytes:
// empty when they can be used, else what is wrong.
struct SaveFileKind {
  std::string name;
  std::function<std::string(std::string_view bytes)> check;
};

// File names to bytes.
using SaveFiles = std::map<std::string, std::string>;

// Exports larger than this are refused before they are parsed.
inline constexpr std::size_t MAX_SAVE_EXPORT_BYTES = 64u << 20;

std::string EncodeSaveExport(const SaveFiles& files);
// The files of an export; fails on anything but an export of this format holding only `kinds`,
// each passing its check.
engine::Result<SaveFiles> DecodeSaveExport(std::string_view text, const std::vector<SaveFileKind>& kinds);

// Writes the files of `kinds` present in `dataFolder` to `exportFile`. Returns how many; fails,
// writing nothing, when there are none or one cannot be read or fails its check.
engine::Result<int> ExportSaves(const std::filesystem::path& dataFolder, const std::filesystem::path& exportFile,
                                const std::vector<SaveFileKind>& kinds);
// Makes `dataFolder` hold exactly the export's files of `kinds`: those in the export are written,
// the others removed. Returns how many were written.
engine::Result<int> ImportSaves(const std::filesystem::path& exportFile, const std::filesystem::path& dataFolder,
                                const std::vector<SaveFileKind>& kinds);

}  // namespace org::vandrel::framework::services
