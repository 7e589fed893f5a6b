#pragma once
// Writes save files on a background thread, so a save costs the game thread only a copy of the
// bytes. Each file is replaced atomically (temporary file, then rename), so a crash leaves the old
// or the new file. Reading a file back while its write is pending gives the pending bytes.
//
// The disk stays close behind the game: newer bytes for a file replace its pending ones (so a
// slow write is followed by one carrying the newest state, never by a backlog), and files are
// written in the order their oldest unwritten change arrived, so a file saved over and over
// cannot hold another one back.

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/result.h"

namespace org::vandrel::framework::services {

class SaveFileWriter {
 public:
  // What the writer has to say about failing writes: one notice when writing starts to fail and
  // one when every file that failed has been written again, not one per save.
  struct Notice {
    bool failing = false;  // true: writes started to fail; false: they work again
    std::string text;
  };

  // How one file is written; WriteFileAtomically unless a test stands in.
  using WriteFunction = std::function<engine::Result<bool>(const std::filesystem::path&, std::string_view)>;

  explicit SaveFileWriter(WriteFunction write = {});
  // Writes whatever is pending, then stops the thread.
  ~SaveFileWriter();
  SaveFileWriter(const SaveFileWriter&) = delete;
  SaveFileWriter& operator=(const SaveFileWriter&) = delete;

  // Replaces any earlier pending bytes for `path`; the file keeps its place in the queue.
  void Submit(const std::filesystem::path& path, std::string bytes);
  // The bytes that `path` will hold once written, if a write is pending or under way.
  std::optional<std::string> Pending(const std::filesystem::path& path) const;
  // Drops a pending write of `path` and waits for one under way to finish.
  void Discard(const std::filesystem::path& path);
  // Returns once everything submitted so far is on disk (or has failed).
  void Flush();
  // Notices since the last call, in order.
  std::vector<Notice> TakeNotices();

 private:
  struct Entry {
    std::filesystem::path path;
    std::string bytes;
  };

  void Run();
  void WriteOne(const std::filesystem::path& path, const std::string& bytes);
  // With the lock held (or without a thread).
  void NoteResult(const std::filesystem::path& path, bool ok, const std::string& failure);

  WriteFunction _write;
  mutable std::mutex _mutex;
  std::condition_variable _wake;
  std::condition_variable _idle;
  std::vector<Entry> _queue;  // oldest unwritten change first; a handful of files at most
  std::optional<std::filesystem::path> _writingPath;
  std::string _writingBytes;  // read by the writer without the lock; replaced only while idle
  std::set<std::filesystem::path> _failing;  // files whose last write failed
  int _failedWrites = 0;                     // in the current streak of failures
  std::vector<Notice> _notices;
  bool _stopping = false;
  bool _threaded = true;
  std::thread _thread;
};

}  // namespace org::vandrel::framework::services
