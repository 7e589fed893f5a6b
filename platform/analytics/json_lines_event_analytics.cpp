/*
 * Turns events into JSON lines on the calling thread and passes them through a queue to a writer
 * thread, which appends them in batches; without threads the append happens inside the call. The
 * mutex guards the queue, the flags and the stored failure, while the file size belongs to
 * whichever side appends. A failed write is only stored by the writer: the next logged event,
 * flush or the destructor reports it from the caller's side.
 */
#include "platform/analytics/json_lines_event_analytics.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/engine.h"
#include "engine/core/threads.h"

namespace platform::analytics {

namespace {

// ISO 8601 in UTC to the millisecond: "2024-05-01T12:34:56.789Z".
std::string IsoUtc(std::chrono::system_clock::time_point time) {
  using namespace std::chrono;
  // Casts between durations truncate toward zero, so a time before 1970 needs the correction
  // below. For -1 ms the cast gives 0 s, which is later, so it becomes -1 s and leaves 999 ms:
  // "1969-12-31T23:59:59.999Z".
  const auto sinceEpoch = duration_cast<milliseconds>(time.time_since_epoch());
  auto wholeSeconds = duration_cast<seconds>(sinceEpoch);
  if (wholeSeconds > sinceEpoch) wholeSeconds -= seconds(1);  // floor before 1970
  const auto millis = (sinceEpoch - wholeSeconds).count();
  const std::time_t clock = static_cast<std::time_t>(wholeSeconds.count());
  std::tm utc{};
  // Fails when the year does not fit; the event is then logged with an empty time.
  if (!gmtime_r(&clock, &utc)) return "";
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
  return text;
}

}  // namespace

JsonLinesEventAnalytics::JsonLinesEventAnalytics(Settings settings)
    : _settings(std::move(settings)), _threaded(engine::HAS_THREADS) {
  if (!_settings.clock) _settings.clock = &std::chrono::system_clock::now;
  // Started in the body, once the members the thread uses are built.
  if (_threaded) _thread = std::thread([this] { Run(); });
}

JsonLinesEventAnalytics::~JsonLinesEventAnalytics() {
  if (_threaded) {
    {
      // Set under the lock, or the thread could check its condition, miss the change and sleep
      // through the wake-up.
      std::lock_guard lock(_mutex);
      _stopping = true;
    }
    _wake.notify_all();
    _thread.join();  // the thread writes what is left before it ends
  }
  ReportFailure();
}

void JsonLinesEventAnalytics::LogEvent(const std::string& name) { Submit(EncodeLine(_settings.clock(), name, {})); }

void JsonLinesEventAnalytics::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
  Submit(EncodeLine(_settings.clock(), name, parameters));
}

std::string JsonLinesEventAnalytics::EncodeLine(std::chrono::system_clock::time_point time, const std::string& name,
                                                const std::vector<Parameter>& parameters) {
  // Ordered, so the line reads time, name, params as written.
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  // A repeated name keeps its last value: a=1 then a=2 gives {"a":2}.
  for (const Parameter& parameter : parameters)
    std::visit([&](const auto& value) { params[parameter.name] = value; }, parameter.value);
  nlohmann::ordered_json line;
  line["time"] = IsoUtc(time);
  line["name"] = name;
  line["params"] = std::move(params);
  // Text that is not UTF-8 is replaced rather than thrown on.
  return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void JsonLinesEventAnalytics::Flush() {
  if (_threaded) {
    std::unique_lock lock(_mutex);
    // An empty queue is not enough, since the writer takes the lines out before writing them;
    // `_writing` covers that batch.
    _idle.wait(lock, [&] { return _pending.empty() && !_writing; });
  }
  ReportFailure();
}

void JsonLinesEventAnalytics::Submit(std::string line) {
  ReportFailure();
  // Added before queueing, so the size count includes the line break.
  line += '\n';
  if (!_threaded) {
    Append({std::move(line)});
    return;
  }
  {
    std::lock_guard lock(_mutex);
    _pending.push_back(std::move(line));
  }
  _wake.notify_one();
}

void JsonLinesEventAnalytics::Run() {
  std::unique_lock lock(_mutex);
  for (;;) {
    _wake.wait(lock, [&] { return _stopping || !_pending.empty(); });
    // Lines still queued at the stop are written first; the next pass then ends the thread.
    if (_pending.empty()) return;  // stopping with nothing left to write
    std::deque<std::string> batch;
    batch.swap(_pending);
    _writing = true;
    // Released during the write so callers do not wait for the disk, and because Append locks the
    // same mutex to store a failure.
    lock.unlock();
    Append(batch);
    lock.lock();
    _writing = false;
    _idle.notify_all();
  }
}

void JsonLinesEventAnalytics::Append(const std::deque<std::string>& lines) {
  const std::filesystem::path path = _settings.folder / FILE_NAME;
  auto fail = [&](const std::string& problem) {
    std::lock_guard lock(_mutex);
    if (!_failure && !_failureReported) _failure = "cannot write " + path.string() + ": " + problem;
  };
  if (!_size) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    _size = error ? 0 : size;
  }
  std::ofstream out;
  for (const std::string& line : lines) {
    // Roll over before the line that would pass the limit; a file is never left empty by it.
    if (*_size > 0 && *_size + line.size() > _settings.maxBytes) {
      // The limit itself is allowed: with 100 bytes allowed and 90 used, a 10-byte line fits and
      // an 11-byte one rolls over. Closing comes first so that later lines open a new file and do
      // not follow the renamed one.
      out.close();
      std::error_code error;
      std::filesystem::rename(path, _settings.folder / ROLLED_FILE_NAME, error);
      if (error) {
        fail(error.message());
        // Gives up the rest of this batch. `_size` is unchanged, so the next batch tries the
        // rename again.
        return;
      }
      _size = 0;
    }
    if (!out.is_open()) {
      out.open(path, std::ios::binary | std::ios::app);
      if (!out) {
        fail("the file cannot be opened");
        return;
      }
    }
    out << line;
    if (!out) {
      fail("the write failed");
      return;
    }
    *_size += line.size();
  }
  // Writes are buffered, so a full disk may not show until here.
  out.flush();
  if (out.is_open() && !out) fail("the write failed");
}

// Main thread only: the engine's log stream is not shared with the writer.
void JsonLinesEventAnalytics::ReportFailure() {
  // Moved out under the lock and logged after it is released, so the writer is not held up.
  std::string message;
  {
    std::lock_guard lock(_mutex);
    if (!_failure || _failureReported) return;
    message = std::move(*_failure);
    _failure.reset();
    _failureReported = true;
  }
  message = "JsonLinesEventAnalytics: " + message + "; analytics events may be lost (reported once)";
  if (engine::Engine::HasCurrent()) {
    engine::Engine::Current().Log().Error(message);
  } else {
    std::fprintf(stderr, "%s\n", message.c_str());
  }
}

}  // namespace platform::analytics
