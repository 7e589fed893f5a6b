#include "framework/services/save_file_writer.h"

#include "engine/core/file_io.h"
#include "engine/core/threads.h"

namespace org::vandrel::framework::services {

SaveFileWriter::SaveFileWriter() : _threaded(engine::HAS_THREADS) {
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
    _pending[path] = std::move(bytes);
  }
  _wake.notify_one();
}

std::optional<std::string> SaveFileWriter::Pending(const std::filesystem::path& path) const {
  std::lock_guard lock(_mutex);
  if (auto found = _pending.find(path); found != _pending.end()) return found->second;
  if (_writingPath == path) return _writingBytes;
  return std::nullopt;
}

void SaveFileWriter::Discard(const std::filesystem::path& path) {
  std::unique_lock lock(_mutex);
  _pending.erase(path);
  _idle.wait(lock, [&] { return _writingPath != path; });
}

void SaveFileWriter::Flush() {
  std::unique_lock lock(_mutex);
  _idle.wait(lock, [&] { return _pending.empty() && !_writingPath; });
}

std::vector<std::string> SaveFileWriter::TakeFailures() {
  std::lock_guard lock(_mutex);
  std::vector<std::string> failures;
  failures.swap(_failures);
  return failures;
}

void SaveFileWriter::Run() {
  std::unique_lock lock(_mutex);
  for (;;) {
    _wake.wait(lock, [&] { return _stopping || !_pending.empty(); });
    if (_pending.empty()) return;  // stopping with nothing left to write
    auto next = _pending.begin();
    _writingPath = next->first;
    _writingBytes = std::move(next->second);
    _pending.erase(next);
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
  engine::Result<bool> written = engine::WriteFileAtomically(path, bytes);
  if (written) return;
  if (_threaded) {
    // Called on the writer thread with the lock released.
    std::lock_guard lock(_mutex);
    _failures.push_back(written.Error());
  } else {
    _failures.push_back(written.Error());
  }
}

}  // namespace org::vandrel::framework::services
