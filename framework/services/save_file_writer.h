#pragma once
// Writes save files away from the game's work, so a save costs the game thread only a hand-over
// of the bytes. Each file is replaced atomically (temporary file, then rename), so a crash leaves
// the old or the new file. Reading a file back while its write is pending gives the pending bytes.
//
// The disk stays close behind the game: newer bytes for a file replace its pending ones (so a
// slow write is followed by one carrying the newest state, never by a backlog), and files are
// written in the order their oldest unwritten change arrived, so a file saved over and over
// cannot hold another one back.
//
// After writing, the writer rests for `rest`: hand-overs meanwhile only replace pending bytes and
// wake no one, so a game saving every frame pays for no thread wake-ups, and bytes handed over
// reach the disk within a rest and a write. Only a hand-over to a writer asleep with nothing
// pending wakes it. A flush or the writer's end cuts the rest short.
//
// Without threads (a browser build) the same rhythm runs on the caller's thread: Pump, once a
// frame, writes what is pending when the last rest is over.

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/result.h"
#include "engine/core/threads.h"

namespace org::vandrel::framework::services {

class SaveFileWriter {
 public:
  using Clock = std::chrono::steady_clock;
  // How one file is written; WriteFileAtomically unless a test stands in.
  using WriteFunction = std::function<engine::Result<bool>(const std::filesystem::path&, std::string_view)>;

  // A deferred save may wait out one rest before its bytes are made and another before they are
  // written: two rests, a frame and the writes stay well inside the quarter second the disk may
  // lag behind the game.
  static constexpr std::chrono::milliseconds DEFAULT_REST{60};

  struct Settings {
    WriteFunction write;  // empty: WriteFileAtomically
    bool threaded = engine::HAS_THREADS;
    Clock::duration rest = DEFAULT_REST;
  };

  // What the writer has to say about failing writes: one notice when writing starts to fail and
  // one when every file that failed has been written again, not one per save.
  struct Notice {
    bool failing = false;  // true: writes started to fail; false: they work again
    std::string text;
  };

  SaveFileWriter();
  explicit SaveFileWriter(Settings settings);
  // Writes whatever is pending, then stops the thread.
  ~SaveFileWriter();
  SaveFileWriter(const SaveFileWriter&) = delete;
  SaveFileWriter& operator=(const SaveFileWriter&) = delete;

  // Files are named by their path's text. Submit replaces any earlier pending bytes for `path`;
  // the file keeps its place in the queue.
  void Submit(const std::string& path, std::string bytes);
  // Submit without a copy: the writer takes `bytes`' buffer and gives back, empty, one it has done
  // with (the bytes this hand-over replaced, or those of a finished write). A caller that keeps
  // its buffer and hands it over again and again allocates nothing once the buffers are warm, and
  // neither does the writer for a file it has written before.
  void Exchange(const std::string& path, std::string& bytes);
  // Without a thread: writes everything pending when the rest that began at the last write is
  // over at `now`. With one: nothing (the thread keeps its own time).
  void Pump(Clock::time_point now);
  // The bytes that `path` will hold once written, if a write is pending or under way.
  std::optional<std::string> Pending(const std::string& path) const;
  // Whether bytes for `path` wait in the queue, not yet taken for writing.
  bool Waiting(const std::string& path) const;
  // Drops a pending write of `path` and waits for one under way to finish.
  void Discard(const std::string& path);
  // Returns once everything submitted so far is on disk (or has failed).
  void Flush();
  // Notices since the last call, in order.
  std::vector<Notice> TakeNotices();

 private:
  // Kept whole from one write to the next: the path is built (and allocated) once per file, and
  // buffers go round between the game and the writer instead of being made anew.
  struct Entry {
    std::filesystem::path path;
    std::string bytes;
  };

  // Room for two entries a file (one written while the next waits) of the handful a game saves.
  static constexpr std::size_t MAX_SPARES = 8;

  // An entry for `path` with no bytes: a spare one of that file if there is one. With the lock held.
  Entry TakeSpare(const std::string& path);
  void Run();
  // Writes the queue until it is empty; with the lock held, released around each write.
  void WriteQueue(std::unique_lock<std::mutex>& lock);
  // With the lock held.
  void NoteResult(const std::string& path, bool ok, const std::string& failure);

  WriteFunction _write;
  const bool _threaded;
  const Clock::duration _rest;
  mutable std::mutex _mutex;
  std::condition_variable _wake;
  std::condition_variable _idle;
  std::vector<Entry> _queue;  // oldest unwritten change first; a handful of files at most
  std::vector<Entry> _spare;  // entries done with, their storage kept for the next hand-overs
  Entry _writing;             // read by the writer without the lock; replaced only while not busy
  bool _busy = false;         // _writing is being written
  std::set<std::string> _failing;  // files whose last write failed
  int _failedWrites = 0;                     // in the current streak of failures
  std::vector<Notice> _notices;
  bool _asleep = false;      // the thread waits for a hand-over, not for the end of a rest
  int _flushing = 0;         // callers waiting in Flush
  bool _stopping = false;
  Clock::time_point _restEnd;  // without a thread: when Pump may write again
  std::thread _thread;
};

}  // namespace org::vandrel::framework::services
