#pragma once
// The file service every save file goes through: where files live and how records are written and
// read. Writing happens on a background writer (see SaveFileWriter): Save() costs the caller the
// record's encoding and a copy; the writer is flushed when the application pauses, loses focus or
// shuts down. Failures never throw and never lose the old file:
// - a file that exists but cannot be read as the record asked for is reported, kept beside as
//   "<name>.corrupt", and Load() returns nothing so the caller starts from a new record;
// - a failed write is reported and the game goes on with what it has in memory.
//
// A record type T takes part through a specialisation of SaveRecord<T> with
//   static std::string Encode(const T&);
//   static engine::Result<T> Decode(std::string_view bytes);

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/result.h"
#include "engine/render/texture.h"

namespace org::vandrel::framework::services {

template <class T>
struct SaveRecord;

class ServiceSaveData {
 public:
  // The persistent data folder, "/", then `filename`.
  static std::string GetPath(const std::string& filename);

  template <class T>
  static void Save(const T& data, const std::string& filename) {
    SaveBytes(SaveRecord<T>::Encode(data), filename);
  }
  // Nothing when the file does not exist or cannot be read as a T.
  template <class T>
  static std::optional<T> Load(const std::string& filename) {
    std::optional<std::string> bytes = LoadBytes(filename);
    if (!bytes) return std::nullopt;
    engine::Result<T> record = SaveRecord<T>::Decode(*bytes);
    if (!record) {
      ReportUnreadable(filename, record.Error());
      return std::nullopt;
    }
    return std::move(record.Value());
  }

  // The image as PNG (`isPng`) or JPEG, written to GetPath(filename), or to `filename` itself as
  // a full path when not `needCorrectPath`.
  static void Save(const engine::render::Texture& texture, const std::string& filename, bool isPng, bool needCorrectPath);
  // The PNG or JPEG image in GetPath(filename); a 1 × 1 texture (reported unless the file is
  // simply missing) when there is none or it cannot be decoded.
  static engine::render::Texture LoadTexture(const std::string& filename);

  static void RemoveFile(const std::string& filename);
  static bool IsExists(const std::string& path);

  static void SaveBytes(std::string bytes, const std::string& filename);
  // The newest bytes of the file, pending writes included; nothing when there is no such file.
  static std::optional<std::string> LoadBytes(const std::string& filename);
  // Waits until every save so far is on disk, and reports failed writes.
  static void Flush();

 private:
  static void ReportUnreadable(const std::string& filename, const std::string& problem);
};

}  // namespace org::vandrel::framework::services
