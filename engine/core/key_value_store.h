#pragma once
// The persistent key-value store: ints, floats and strings under string keys, kept as one JSON file
// in the persistent data folder. Changes are written (atomically) at the end of the frame in which
// they happened, at most once a second, and always on Save(), on pause and at shutdown.
// A failing write is told once, and once more when writing works again.
// A file that exists but cannot be opened (permissions) is left alone: the store runs in memory
// for this run and writes nothing over it, so fixing the permissions gives the settings back.

#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace engine {

class LogStream;

class KeyValueStore {
 public:
  static constexpr const char* FILE_NAME = "prefs.json";

  // Reads the file if it exists; a malformed one is reported on `log`, kept aside as
  // "prefs.json.corrupt-<date>-<time>", and the store starts empty.
  KeyValueStore(std::filesystem::path file, LogStream& log);
  ~KeyValueStore();

  bool HasKey(const std::string& key) const { return _values.count(key) != 0; }
  // A key stored with another type reads as the default.
  int GetInt(const std::string& key, int defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // Writes now if anything changed since the last write.
  void Save();
  // Writes if anything changed and the last write is at least a second of real time ago.
  void SaveIfDue(double realtime);
  const std::filesystem::path& File() const { return _file; }
  // Whether the file could not be read, so nothing is written to it this run.
  bool InMemoryOnly() const { return _inMemoryOnly; }

 private:
  using Value = std::variant<int, float, std::string>;
  void Set(const std::string& key, Value value);
  void Load();

  std::filesystem::path _file;
  LogStream& _log;
  std::map<std::string, Value> _values;
  bool _dirty = false;
  double _lastSave = -1e9;
  bool _inMemoryOnly = false;
  bool _writeFailing = false;  // the last write failed: the next failure is not told again
};

}  // namespace engine
