/*
 * Moves entries, each a path with its bytes, round a loop: Exchange fills a spare or new one and
 * queues it, WriteQueue moves it to _writing, writes it and puts it back among the spares. One
 * mutex guards this state; WriteQueue releases it only around the disk write. _wake tells the
 * thread of work or the end, while _idle tells callers of Flush and Discard that a write has
 * finished. Without a thread, Pump, Flush and the destructor run the same WriteQueue on the
 * caller's thread.
 */
#include "framework/services/save_file_writer.h"

#include <algorithm>

#include "engine/core/file_io.h"

namespace org::vandrel::framework::services {

SaveFileWriter::SaveFileWriter() : SaveFileWriter(Settings{}) {}

SaveFileWriter::SaveFileWriter(Settings settings)
    : _write(settings.write ? std::move(settings.write) : WriteFunction(engine::WriteFileAtomically)),
      _threaded(settings.threaded),
      _rest(settings.rest) {
  // Started in the body, once the mutex, the conditions and the queue that Run uses are
  // constructed.
  if (_threaded) _thread = std::thread([this] { Run(); });
}

SaveFileWriter::~SaveFileWriter() {
  if (!_threaded) {
    Flush();
    return;
  }
  {
    std::lock_guard lock(_mutex);
    _stopping = true;
  }
  _wake.notify_all();
  // Run returns only on an empty queue, so the join also waits for the last writes.
  _thread.join();
}

void SaveFileWriter::Submit(const std::string& path, std::string bytes) { Exchange(path, bytes); }

void SaveFileWriter::Exchange(const std::string& path, std::string& bytes) {
  bool wake = false;
  {
    std::lock_guard lock(_mutex);
    auto queued =
        std::find_if(_queue.begin(), _queue.end(), [&](const Entry& entry) { return entry.path.native() == path; });
    if (queued != _queue.end()) {
      queued->bytes.swap(bytes);
    } else {
      Entry entry = TakeSpare(path);
      entry.bytes.swap(bytes);
      _queue.push_back(std::move(entry));
    }
    wake = _asleep;
    // Cleared here as well as in Run, so a second hand-over before the thread gets going does not
    // notify it again.
    _asleep = false;
  }
  bytes.clear();
  // A resting writer finds the bytes when its rest ends; waking it is what costs the game.
  if (wake) _wake.notify_one();
}

SaveFileWriter::Entry SaveFileWriter::TakeSpare(const std::string& path) {
  Entry entry;
  auto same = std::find_if(_spare.begin(), _spare.end(), [&](const Entry& spare) { return spare.path.native() == path; });
  if (same == _spare.end()) {
    // Another file's spare would have its path rebuilt, and the two files would trade spares for
    // ever: a file new to the writer gets its own entry.
    entry.path = path;
    return entry;
  }
  entry = std::move(*same);
  _spare.erase(same);
  entry.bytes.clear();
  return entry;
}

void SaveFileWriter::Pump(Clock::time_point now) {
  if (_threaded) return;
  std::unique_lock lock(_mutex);
  if (_queue.empty() || now < _restEnd) return;
  WriteQueue(lock);
  // Counted from the `now` passed in, not from the end of the writes: with a 60 ms rest, a Pump
  // that writes at 1000 ms lets the next write from 1060.
  _restEnd = now + _rest;
}

std::optional<std::string> SaveFileWriter::Pending(const std::string& path) const {
  std::lock_guard lock(_mutex);
  // The queue is searched first because its bytes are newer than those being written for the same
  // path.
  for (const Entry& entry : _queue)
    if (entry.path.native() == path) return entry.bytes;
  if (_busy && _writing.path.native() == path) return _writing.bytes;
  return std::nullopt;
}

bool SaveFileWriter::Waiting(const std::string& path) const {
  std::lock_guard lock(_mutex);
  return std::any_of(_queue.begin(), _queue.end(), [&](const Entry& entry) { return entry.path.native() == path; });
}

void SaveFileWriter::Discard(const std::string& path) {
  std::unique_lock lock(_mutex);
  _queue.erase(std::remove_if(_queue.begin(), _queue.end(), [&](const Entry& entry) { return entry.path.native() == path; }),
               _queue.end());
  _idle.wait(lock, [&] { return !_busy || _writing.path.native() != path; });
}

void SaveFileWriter::Flush() {
  std::unique_lock lock(_mutex);
  if (!_threaded) {
    WriteQueue(lock);
    return;
  }
  if (_queue.empty() && !_busy) return;
  // Without this count the notified thread would find its rest's condition false and sleep on.
  ++_flushing;
  _wake.notify_one();
  _idle.wait(lock, [&] { return _queue.empty() && !_busy; });
  --_flushing;
}

std::vector<SaveFileWriter::Notice> SaveFileWriter::TakeNotices() {
  std::lock_guard lock(_mutex);
  std::vector<Notice> notices;
  notices.swap(_notices);
  return notices;
}

void SaveFileWriter::Run() {
  std::unique_lock lock(_mutex);
  for (;;) {
    _asleep = true;
    _wake.wait(lock, [&] { return _stopping || !_queue.empty(); });
    _asleep = false;
    if (_queue.empty()) return;  // stopping with nothing left to write
    WriteQueue(lock);
    _wake.wait_for(lock, _rest, [&] { return _stopping || (_flushing > 0 && !_queue.empty()); });
  }
}

void SaveFileWriter::WriteQueue(std::unique_lock<std::mutex>& lock) {
  while (!_queue.empty()) {
    _writing = std::move(_queue.front());
    _queue.erase(_queue.begin());
    _busy = true;
    lock.unlock();
    engine::Result<bool> written = _write(_writing.path, _writing.bytes);
    lock.lock();
    NoteResult(_writing.path.native(), written.Ok(), written.Error());
    _busy = false;
    // Kept for the file's next hand-overs; a writer handed many names keeps the newest few.
    if (_spare.size() == MAX_SPARES) _spare.erase(_spare.begin());
    _spare.push_back(std::move(_writing));
    // Signalled after each file, not once the queue is empty, since Discard waits for a single
    // path.
    _idle.notify_all();
  }
}

// Counts failures across files: if a fails twice and b once, only a's first failure gives a
// notice. When a succeeds, b is still in _failing and nothing is said; when b succeeds too, the
// notice tells of 3 failed writes and the count restarts.
void SaveFileWriter::NoteResult(const std::string& path, bool ok, const std::string& failure) {
  if (!ok) {
    if (_failing.empty()) _notices.push_back({true, failure});
    _failing.insert(path);
    ++_failedWrites;
    return;
  }
  if (_failing.erase(path) == 0 || !_failing.empty()) return;
  _notices.push_back({false, "saves are written again, after " + std::to_string(_failedWrites) + " failed writes"});
  _failedWrites = 0;
}

}  // namespace org::vandrel::framework::services
