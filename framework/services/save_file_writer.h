#pragma once
// Writes save files on a background thread, so a save costs the game thread only a copy of the
// bytes. Only the newest bytes per file are kept; each file is replaced atomically (temporary file,
// then rename), so a crash leaves the old or the new file. Reading a file back while its write is
// pending gives the pending bytes.

#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace org::vandrel::framework::services {

class SaveFileWriter {
 public:
  SaveFileWriter();
  // Writes whatever is pending, then stops the thread.
  ~SaveFileWriter();
  SaveFileWriter(const SaveFileWriter&) = delete;
  SaveFileWriter& operator=(const SaveFileWriter&) = delete;

  // Replaces any earlier pending bytes for `path`.
  void Submit(const std::filesystem::path& path, std::string bytes);
  // The bytes that `path` will hold once written, if a write is pending or under way.
  std::optional<std::string> Pending(const std::filesystem::path& path) const;
  // Drops a pending write of `path` and waits for one under way to finish.
  void Discard(const std::filesystem::path& path);
  // Returns once everything submitted so far is on disk (or has failed).
  void Flush();
  // Messages of the writes that failed since the last call (full disk, read-only folder, …).
  std::vector<std::string> TakeFailures();

 private:
  void Run();
  void WriteOne(const std::filesystem::path& path, const std::string& bytes);

  mutable std::mutex _mutex;
  std::condition_variable _wake;
  std::condition_variable _idle;
  std::map<std::filesystem::path, std::string> _pending;
  std::optional<std::filesystem::path> _writingPath;
  std::string _writingBytes;  // read by the writer without the lock; replaced only while idle
  std::vector<std::string> _failures;
  bool _stopping = false;
  bool _threaded = true;
  std::thread _thread;
};

}  // namespace org::vandrel::framework::services
