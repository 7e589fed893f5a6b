#include "framework/services/save_file_writer.h"

#include <algorithm>

#include "engine/core/file_io.h"
#include "engine/core/threads.h"

namespace org::vandrel::framework::services {

SaveFileWriter::SaveFileWriter(WriteFunction write)
    : _write(write ? std::move(write) : WriteFunction(engine::WriteFileAtomically)), _threaded(engine::HAS_THREADS) {
  if (_threaded) _thread = std::thread([this] { Run(); });
}

SaveFileWriter::~SaveFileWriter() {
  if (!_threaded) return;
  {
    std::lock_guard lock(_mutex);
    _stopping = true;
  }
  _wake.notify_all();
  _thread.join();
}

void SaveFileWriter::Submit(const std::filesystem::path& path, std::string bytes) {
  if (!_threaded) {
    WriteOne(path, bytes);
    return;
  }
  {
    std::lock_guard lock(_mutex);
    auto queued = std::find_if(_queue.begin(), _queue.end(), [&](const Entry& entry) { return entry.path == path; });
    if (queued != _queue.end()) queued->bytes = std::move(bytes);
    else _queue.push_back({path, std::move(bytes)});
  }
  _wake.notify_one();
}

std::optional<std::string> SaveFileWriter::Pending(const std::filesystem::path& path) const {
  std::lock_guard lock(_mutex);
  for (const Entry& entry : _queue)
    if (entry.path == path) return entry.bytes;
  if (_writingPath == path) return _writingBytes;
  return std::nullopt;
}

void SaveFileWriter::Discard(const std::filesystem::path& path) {
  std::unique_lock lock(_mutex);
  _queue.erase(std::remove_if(_queue.begin(), _queue.end(), [&](const Entry& entry) { return entry.path == path; }),
               _queue.end());
  _idle.wait(lock, [&] { return _writingPath != path; });
}

void SaveFileWriter::Flush() {
  std::unique_lock lock(_mutex);
  _idle.wait(lock, [&] { return _queue.empty() && !_writingPath; });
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
    _wake.wait(lock, [&] { return _stopping || !_queue.empty(); });
    if (_queue.empty()) return;  // stopping with nothing left to write
    _writingPath = std::move(_queue.front().path);
    _writingBytes = std::move(_queue.front().bytes);
    _queue.erase(_queue.begin());
    const std::filesystem::path path = *_writingPath;
    lock.unlock();
    WriteOne(path, _writingBytes);
    lock.lock();
    _writingPath.reset();
    _writingBytes.clear();
    _idle.notify_all();
  }
}

void SaveFileWriter::WriteOne(const std::filesystem::path& path, const std::string& bytes) {
  engine::Result<bool> written = _write(path, bytes);
  if (!_threaded) {
    NoteResult(path, written.Ok(), written.Error());
    return;
  }
  // Called on the writer thread with the lock released.
  std::lock_guard lock(_mutex);
  NoteResult(path, written.Ok(), written.Error());
}

void SaveFileWriter::NoteResult(const std::filesystem::path& path, bool ok, const std::string& failure) {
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
