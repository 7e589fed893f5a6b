/*
 * Loads settings from a JSON file into a typed map, answers reads from that map and writes the
 * whole map back after changes. Setters and deletions touch only memory and raise _dirty;
 * SaveIfDue, Save and the destructor turn that into a file write. _dirty drops only after a
 * successful write, so the next save retries a failed one. If the file could not be read at load,
 * _inMemoryOnly blocks writing for the life of the store.
 */
#include "engine/core/key_value_store.h"

#include <nlohmann/json.hpp>

#include "engine/core/file_io.h"
#include "engine/core/log_stream.h"

namespace engine {

using nlohmann::json;

KeyValueStore::KeyValueStore(std::filesystem::path file, LogStream& log) : _file(std::move(file)), _log(log) {
  Load();
}

// Saving may log an error, so the LogStream must outlive the store.
KeyValueStore::~KeyValueStore() { Save(); }

void KeyValueStore::Load() {
  std::error_code error;
  const bool exists = std::filesystem::exists(_file, error);
  // exists() also returns false when the check itself fails, so only false without an error means
  // that there is no file yet.
  if (!exists && !error) return;
  Result<std::string> bytes = error ? Result<std::string>(Failure{_file.string() + ": " + error.message()}) : ReadFile(_file);
  if (!bytes) {
    // Gone since the check: simply no settings yet.
    if (!std::filesystem::exists(_file, error) && !error) return;
    _inMemoryOnly = true;
    _log.Error("KeyValueStore: " + bytes.Error() + "; the settings are kept in memory this run and the file is left as it is");
    return;
  }
  std::string problem;
  // Each key maps to {"int": n}, {"float": x} or {"string": s}.
  json document = json::parse(*bytes, nullptr, false);
  // The parser was told not to throw, so bad syntax arrives here as a discarded value.
  if (document.is_discarded() || !document.is_object()) {
    problem = _file.string() + ": not a JSON object";
  } else {
    for (auto& [key, entry] : document.items()) {
      if (entry.is_object() && entry.size() == 1) {
        if (entry.contains("int") && entry["int"].is_number_integer()) {
          _values[key] = entry["int"].get<int>();
          continue;
        }
        if (entry.contains("float") && entry["float"].is_number()) {
          _values[key] = entry["float"].get<float>();
          continue;
        }
        if (entry.contains("string") && entry["string"].is_string()) {
          _values[key] = entry["string"].get<std::string>();
          continue;
        }
      }
      problem = _file.string() + ": key '" + key + "' is not an int, float or string entry";
      // One bad entry rejects the whole file, including the keys read before it, so the store does
      // not run on part of its settings.
      _values.clear();
      break;
    }
  }
  if (problem.empty()) return;
  std::filesystem::path kept = KeepCorruptFile(_file);
  _log.Error("KeyValueStore: " + problem + "; starting with empty settings" +
             (kept.empty() ? "" : ", the old file is kept as " + kept.filename().string()));
}

int KeyValueStore::GetInt(const std::string& key, int defaultValue) const {
  auto found = _values.find(key);
  if (found == _values.end() || !std::holds_alternative<int>(found->second)) return defaultValue;
  return std::get<int>(found->second);
}

float KeyValueStore::GetFloat(const std::string& key, float defaultValue) const {
  auto found = _values.find(key);
  if (found == _values.end() || !std::holds_alternative<float>(found->second)) return defaultValue;
  return std::get<float>(found->second);
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& defaultValue) const {
  auto found = _values.find(key);
  if (found == _values.end() || !std::holds_alternative<std::string>(found->second)) return defaultValue;
  return std::get<std::string>(found->second);
}

void KeyValueStore::SetInt(const std::string& key, int value) { Set(key, value); }
void KeyValueStore::SetFloat(const std::string& key, float value) { Set(key, value); }
void KeyValueStore::SetString(const std::string& key, const std::string& value) { Set(key, value); }

void KeyValueStore::Set(const std::string& key, Value value) {
  auto found = _values.find(key);
  // Variants compare by type first, then by value: storing 1 over the int 1 changes nothing, while
  // storing 1.0f over it replaces the entry and marks the store dirty.
  if (found != _values.end() && found->second == value) return;
  _values[key] = std::move(value);
  _dirty = true;
}

void KeyValueStore::DeleteKey(const std::string& key) {
  if (_values.erase(key) != 0) _dirty = true;
}

void KeyValueStore::DeleteAll() {
  if (_values.empty()) return;
  _values.clear();
  _dirty = true;
}

void KeyValueStore::SaveIfDue(double realtime) {
  if (!_dirty || realtime - _lastSave < 1.0) return;
  // Stamped before the attempt, so that a failing write is also retried at most once a second from
  // here. After a save at 10.0, a change at 10.3 waits for the first call at 11.0 or later.
  _lastSave = realtime;
  Save();
}

void KeyValueStore::Save() {
  if (!_dirty || _inMemoryOnly) return;
  json document = json::object();
  for (const auto& [key, value] : _values) {
    if (std::holds_alternative<int>(value)) document[key] = {{"int", std::get<int>(value)}};
    else if (std::holds_alternative<float>(value)) document[key] = {{"float", std::get<float>(value)}};
    else document[key] = {{"string", std::get<std::string>(value)}};
  }
  // Bytes that are not valid UTF-8 are written as the replacement character. By default dump()
  // would throw on them, and an exception leaving the destructor would end the program.
  Result<bool> written = WriteFileAtomically(_file, document.dump(2, ' ', false, json::error_handler_t::replace));
  if (!written) {
    // Keep the changes in memory and try again on the next save; said once per streak.
    if (!_writeFailing) _log.Error("KeyValueStore: " + written.Error() + "; the settings are kept in memory and tried again");
    _writeFailing = true;
    return;
  }
  if (_writeFailing) _log.Log("KeyValueStore: " + _file.string() + " is written again");
  _writeFailing = false;
  _dirty = false;
}

}  // namespace engine
