/*
 * Packs a game's save files into one JSON text, each file's bytes as base64 under its name, and
 * unpacks them again. Exporting gathers the kinds present in the data folder, checks them and
 * writes a single file. Importing decodes and checks the whole export before it touches the
 * folder, then reads the present saves, writes their backups and only after that replaces them.
 * The caller's list of kinds decides which names may pass in either direction. Failures come back
 * as Result values whose message names the file or the problem.
 */
#include "framework/services/save_export.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/file_io.h"

namespace org::vandrel::framework::services {

namespace {

using nlohmann::json;

constexpr const char* FORMAT = "corvath-saves";
constexpr int VERSION = 1;
constexpr const char* BACKUP_SUFFIX = ".before-import";
constexpr std::string_view ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string EncodeBase64(std::string_view bytes) {
  std::string text;
  // Rounds up to whole groups of three: 4 bytes give (4 + 2) / 3 = 2 groups, so 8 characters.
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t group = 0;
    for (std::size_t k = 0; k < 3; ++k)
      group = group << 8 | (k < count ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    // A group of `count` bytes needs count + 1 characters and "=" fills the rest. The single byte
    // "M" (77) becomes the group 0x4D0000, whose first two sixes of bits are 19 and 16: "TQ==".
    for (std::size_t k = 0; k < 4; ++k) text += k <= count ? ALPHABET[group >> (18 - 6 * k) & 63] : '=';
  }
  return text;
}

// Padded standard base64 only, so that each file has exactly one spelling.
std::optional<std::string> DecodeBase64(std::string_view text) {
  // Built once, on the first call. It has an entry for each byte value, with -1 for those outside
  // the alphabet, "=" among them; the unsigned cast keeps bytes above 127 from becoming negative
  // indexes.
  static const std::array<int, 256> VALUES = [] {
    std::array<int, 256> values{};
    values.fill(-1);
    for (std::size_t i = 0; i < ALPHABET.size(); ++i) values[static_cast<unsigned char>(ALPHABET[i])] = static_cast<int>(i);
    return values;
  }();
  if (text.size() % 4 != 0) return std::nullopt;
  std::string bytes;
  bytes.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    // Padding counts only at the end of the last group: "TQ==" has 2, "TWE=" has 1. In "TQ=A" it
    // is 0, so the "=" is looked up like a letter and refused.
    const int padding = last ? (text[i + 3] == '=') + (text[i + 2] == '=' && text[i + 3] == '=') : 0;
    std::uint32_t group = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      const int value = k >= 4u - padding ? 0 : VALUES[static_cast<unsigned char>(text[i + k])];
      if (value < 0) return std::nullopt;
      group = group << 6 | static_cast<std::uint32_t>(value);
    }
    // Bits below the last byte must be zero, or two texts would give the same bytes.
    if (padding > 0 && (group & ((1u << (8 * padding)) - 1)) != 0) return std::nullopt;
    // Takes the bytes from the top of the group: "TQ==" gives the one byte 0x4D. "TR==" does not
    // get this far, as its group 0x4D1000 has a bit set in the low 16.
    for (int k = 0; k < 3 - padding; ++k) bytes += static_cast<char>(group >> (16 - 8 * k) & 0xFF);
  }
  return bytes;
}

// The result points into `kinds` and is valid only while that vector is unchanged; null means an
// unknown name.
const SaveFileKind* FindKind(const std::vector<SaveFileKind>& kinds, const std::string& name) {
  for (const SaveFileKind& kind : kinds)
    if (kind.name == name) return &kind;
  return nullptr;
}

// The file's bytes, nothing when it does not exist, or the reason it cannot be read.
engine::Result<std::optional<std::string>> ReadIfPresent(const std::filesystem::path& path) {
  std::error_code error;
  const bool exists = std::filesystem::exists(path, error);
  // A path that cannot be examined is a failure and not an absent save, or an export would
  // silently leave it out and an import would keep no copy of it.
  if (error) return engine::Failure{path.string() + ": " + error.message()};
  if (!exists) return std::optional<std::string>();
  engine::Result<std::string> bytes = engine::ReadFile(path);
  if (!bytes) return engine::Failure{bytes.Error()};
  return std::optional<std::string>(std::move(bytes.Value()));
}

// Writes `bytes` to `path`, or removes it when there are none.
engine::Result<bool> Put(const std::filesystem::path& path, const std::optional<std::string>& bytes) {
  if (bytes) return engine::WriteFileAtomically(path, *bytes);
  std::error_code error;
  // Removing a file that does not exist sets no error, so putting back "nothing" succeeds either
  // way.
  std::filesystem::remove(path, error);
  if (error) return engine::Failure{path.string() + ": " + error.message()};
  return true;
}

}  // namespace

std::string EncodeSaveExport(const SaveFiles& files) {
  // "files" is an object from the start, so an empty set still decodes as a list without entries.
  json document = {{"format", FORMAT}, {"version", VERSION}, {"files", json::object()}};
  for (const auto& [name, bytes] : files) document["files"][name] = EncodeBase64(bytes);
  return document.dump(2) + "\n";
}

engine::Result<SaveFiles> DecodeSaveExport(std::string_view text, const std::vector<SaveFileKind>& kinds) {
  if (text.size() > MAX_SAVE_EXPORT_BYTES)
    return engine::Failure{"too large to be a save export (" + std::to_string(text.size()) + " bytes)"};
  // With exceptions turned off, bad JSON comes back as a discarded value. The test for an object
  // must come before value(), which throws on other types.
  const json document = json::parse(text, nullptr, false);
  if (document.is_discarded() || !document.is_object() || document.value("format", json()) != FORMAT)
    return engine::Failure{"not a save export of this game"};
  const json& version = document.value("version", json());
  // A missing version is null here and fails the first test; asking for the number before that
  // test would throw.
  if (!version.is_number_integer() || version.get<long long>() < 1)
    return engine::Failure{"the save export has no valid version"};
  if (version.get<long long>() > VERSION)
    return engine::Failure{"the save export was made by a newer version of the game (format " +
                           std::to_string(version.get<long long>()) + "; this one reads " + std::to_string(VERSION) + ")"};
  const json& entries = document.value("files", json());
  if (!entries.is_object()) return engine::Failure{"the save export lists no files"};
  SaveFiles files;
  // One bad entry refuses the whole export, so a caller gets either the complete set or none of
  // it.
  for (const auto& [name, encoded] : entries.items()) {
    const SaveFileKind* kind = FindKind(kinds, name);
    if (!kind) return engine::Failure{"the save export holds '" + name + "', which is not a save of this game"};
    std::optional<std::string> bytes = encoded.is_string() ? DecodeBase64(encoded.get<std::string>()) : std::nullopt;
    if (!bytes) return engine::Failure{"the save export's " + name + " is not base64 text"};
    // The kind's check answers with the problem, or with an empty text when the bytes can be used.
    if (std::string problem = kind->check(*bytes); !problem.empty())
      return engine::Failure{"the save export's " + name + " cannot be used: " + problem};
    files.emplace(name, std::move(*bytes));
  }
  return files;
}

engine::Result<int> ExportSaves(const std::filesystem::path& dataFolder, const std::filesystem::path& exportFile,
                                const std::vector<SaveFileKind>& kinds) {
  SaveFiles files;
  for (const SaveFileKind& kind : kinds) {
    engine::Result<std::optional<std::string>> bytes = ReadIfPresent(dataFolder / kind.name);
    if (!bytes) return engine::Failure{"cannot read " + bytes.Error() + "; nothing exported"};
    // A save that does not exist yet is left out, while one that exists but fails its check stops
    // the export before anything is written.
    if (!bytes.Value()) continue;
    if (std::string problem = kind.check(**bytes); !problem.empty())
      return engine::Failure{(dataFolder / kind.name).string() + " cannot be used (" + problem + "); nothing exported"};
    files.emplace(kind.name, std::move(**bytes));
  }
  if (files.empty()) return engine::Failure{"no saves in " + dataFolder.string() + " to export"};
  engine::Result<bool> written = engine::WriteFileAtomically(exportFile, EncodeSaveExport(files));
  if (!written) return engine::Failure{"cannot write the export: " + written.Error()};
  return static_cast<int>(files.size());
}

engine::Result<int> ImportSaves(const std::filesystem::path& exportFile, const std::filesystem::path& dataFolder,
                                const std::vector<SaveFileKind>& kinds) {
  std::error_code error;
  // The size is looked up first so that a huge file is not read into memory; the decoder applies
  // the same limit to the text itself.
  const std::uintmax_t size = std::filesystem::file_size(exportFile, error);
  if (error) return engine::Failure{"cannot read " + exportFile.string() + ": " + error.message()};
  if (size > MAX_SAVE_EXPORT_BYTES)
    return engine::Failure{exportFile.string() + " is too large to be a save export (" + std::to_string(size) + " bytes)"};
  engine::Result<std::string> text = engine::ReadFile(exportFile);
  if (!text) return engine::Failure{"cannot read " + text.Error()};
  engine::Result<SaveFiles> files = DecodeSaveExport(*text, kinds);
  if (!files) return engine::Failure{exportFile.string() + ": " + files.Error() + "; nothing changed"};

  // What the folder holds now: the copies to keep and to put back if a write fails.
  std::vector<std::optional<std::string>> before;
  for (const SaveFileKind& kind : kinds) {
    engine::Result<std::optional<std::string>> bytes = ReadIfPresent(dataFolder / kind.name);
    if (!bytes) return engine::Failure{"cannot read " + bytes.Error() + "; nothing changed"};
    // Absent files are stored too, as nullopt, so that before[i] always belongs to kinds[i].
    before.push_back(std::move(bytes.Value()));
  }
  // All backups are written before the first save changes, so a failure here leaves the saves
  // untouched. The next import that finds a save writes over its earlier backup.
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    if (!before[i]) continue;
    const std::filesystem::path backup = dataFolder / (kinds[i].name + BACKUP_SUFFIX);
    if (engine::Result<bool> kept = engine::WriteFileAtomically(backup, *before[i]); !kept)
      return engine::Failure{"cannot keep a copy of " + kinds[i].name + ": " + kept.Error() + "; nothing changed"};
  }
  // Goes through the kinds and not the export's files, so that the folder ends up matching the
  // export: a save the export lacks is removed and remains only as its backup.
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    const auto found = files->find(kinds[i].name);
    const std::optional<std::string> after =
        found == files->end() ? std::nullopt : std::optional<std::string>(found->second);
    // Equal content, or absent on both sides, needs no write.
    if (after == before[i]) continue;
    if (engine::Result<bool> put = Put(dataFolder / kinds[i].name, after); !put) {
      for (std::size_t k = 0; k < i; ++k) (void)Put(dataFolder / kinds[k].name, before[k]);
      return engine::Failure{"cannot write " + put.Error() + "; the saves were put back as they were"};
    }
  }
  // Counts the files in the export, including those that were already equal, and not the writes
  // made.
  return static_cast<int>(files->size());
}

}  // namespace org::vandrel::framework::services
