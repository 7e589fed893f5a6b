#pragma once
// The file service every save file goes through: where files live and how records are written and
// read. Writing happens on a background writer (see SaveFileWriter): Save() costs the caller the
// record's encoding and a hand-over; the writer is flushed when the application pauses, loses
// focus or shuts down. A record that changes many times a frame keeps a DeferredSave instead, and
// is encoded once, at the end of the frame. Failures never throw and never lose the player's file:
// - a file whose bytes cannot be decoded as the record asked for is reported, moved aside as
//   "<name>.corrupt-<date>-<time>" (the newest few are kept), and Load() returns nothing so the
//   caller starts from a new record;
// - a file that exists but cannot be read at all (permissions) is not corrupt: it is left where
//   it is, reported once, Load() returns nothing, and nothing is written over it this run;
// - a record that decodes but holds values out of range is repaired by the caller's rules (see
//   the Load overload with a repair), never thrown away whole;
// - a failed write is reported once when writing starts to fail and once when it works again, and
//   the game goes on with what it has in memory.
// Stale temporary files of a crashed write are removed the first time a run uses the service.
// The writer, the unreadable files and the observer belong to the running engine's run; without a
// running engine there is no data folder, and saving, loading and removing do nothing.
//
// A record type T takes part through a specialisation of SaveRecord<T> with
//   static std::string Encode(const T&);
//   static engine::Result<T> Decode(std::string_view bytes);
// and, for a record saved many times a minute, an encoder into a kept buffer for its DeferredSave.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
    return Load<T>(filename, [](T&) { return std::vector<std::string>(); });
  }
  // As Load, then `repair(record)` brings the record's values into their ranges and returns one
  // text per value it changed, naming the field and the value ("Stage -5 set to 1"). When it
  // changed anything, the file as it was read is kept as a dated ".corrupt-…" copy, one line names
  // the file and the changes, and the repaired record is saved.
  template <class T, class Repair>
  static std::optional<T> Load(const std::string& filename, Repair&& repair) {
    std::optional<std::string> bytes = LoadBytes(filename);
    if (!bytes) return std::nullopt;
    engine::Result<T> record = SaveRecord<T>::Decode(*bytes);
    if (!record) {
      ReportUndecodable(filename, record.Error());
      return std::nullopt;
    }
    const std::vector<std::string> changes = repair(record.Value());
    if (!changes.empty()) {
      ReportRepaired(filename, *bytes, changes);
      Save(record.Value(), filename);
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
  // SaveBytes without a copy: `bytes` is handed to the writer and comes back empty, holding a
  // buffer the writer is done with, so one kept and filled again for each save stops allocating.
  static void SaveBuffer(std::string& bytes, const std::string& filename);
  // The newest bytes of the file, pending writes included; nothing when there is no such file or
  // it cannot be read.
  static std::optional<std::string> LoadBytes(const std::string& filename);
  // Waits until every save so far is on disk, and reports failed writes.
  static void Flush();

  // Called on the game thread with the name and bytes of every save of this run as it is handed
  // to the writer; empty for none. For diagnostics such as the kill trials' trace of saves.
  using SaveObserver = std::function<void(const std::string& filename, std::string_view bytes)>;
  static void SetSaveObserver(SaveObserver observer);

  // A file saved at most once a frame. Changed() notes that the record differs from its file; the
  // record is encoded (by `encode`) and saved once, at the end of the frame, or of a later one
  // while the file's last bytes still wait for the writer (newer bytes would only replace them),
  // and at once when anything needs the file first: a flush (so pause and focus loss), a read, a
  // check or a removal of the file, the engine's shutdown, or the end of this object. Its owner
  // declares it after the record that `encode` reads, so that it ends first.
  // `encode(out)` writes the record's bytes into `out`, which it gets empty: a buffer the save
  // keeps, so an encoder that reuses the buffer's storage makes a warm save allocate nothing.
  class DeferredSave {
   public:
    using Encode = std::function<void(std::string& out)>;
    DeferredSave(std::string filename, Encode encode);
    // For an encoder that returns fresh bytes each time.
    DeferredSave(std::string filename, std::function<std::string()> encode);
    ~DeferredSave();
    DeferredSave(const DeferredSave&) = delete;
    DeferredSave& operator=(const DeferredSave&) = delete;

    // Cheap to call often: only the first call after a save does any work. Without a running
    // engine there is nowhere to save, and nothing happens.
    void Changed();
    // Encodes and saves now, if changed.
    void SaveNow();
    bool HasChange() const { return _changed; }
    const std::string& Filename() const { return _filename; }

   private:
    std::string _filename;
    Encode _encode;
    std::string _buffer;  // goes to the writer and comes back as one it is done with
    bool _changed = false;
  };

 private:
  static void ReportUndecodable(const std::string& filename, const std::string& problem);
  static void ReportRepaired(const std::string& filename, const std::string& bytes, const std::vector<std::string>& changes);
};

}  // namespace org::vandrel::framework::services
