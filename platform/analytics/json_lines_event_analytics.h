#pragma once
// The event-analytics SDK of desktop and web runs: each event becomes one JSON line
//   {"time": "2024-05-01T12:34:56.789Z", "name": "ad_reward", "params": {"from": "x2_coins"}}
// (UTC, integers as JSON numbers) appended to "analytics.jsonl" in the data folder. A background
// thread does the writing, so logging an event costs the frame only the line's encoding.
//
// Once the file would pass the size limit it is renamed "analytics.1.jsonl" (replacing the older
// one) and a new file begun, so the two hold the newest lines and never more than twice the limit.
// The first failed write is reported on the engine's log stream; later lines are still tried, and
// failures after the first pass quietly. Nothing is thrown.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/analytics/analytics_sdk.h"

namespace platform::analytics {

class JsonLinesEventAnalytics : public EventAnalyticsSdk {
 public:
  static constexpr const char* FILE_NAME = "analytics.jsonl";
  static constexpr const char* ROLLED_FILE_NAME = "analytics.1.jsonl";
  static constexpr std::uintmax_t DEFAULT_MAX_BYTES = 4 * 1024 * 1024;

  using Clock = std::function<std::chrono::system_clock::time_point()>;

  struct Settings {
    std::filesystem::path folder;  // where the files go; it must exist
    std::uintmax_t maxBytes = DEFAULT_MAX_BYTES;
    Clock clock = &std::chrono::system_clock::now;  // the UTC wall clock the lines are stamped with
  };

  explicit JsonLinesEventAnalytics(Settings settings);
  // Writes every line logged so far, then stops the thread.
  ~JsonLinesEventAnalytics() override;
  JsonLinesEventAnalytics(const JsonLinesEventAnalytics&) = delete;
  JsonLinesEventAnalytics& operator=(const JsonLinesEventAnalytics&) = delete;

  void LogEvent(const std::string& name) override;
  void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) override;

  // Returns once every line logged so far is on disk (or has failed).
  void Flush();

  // The line an event becomes, without its line break.
  static std::string EncodeLine(std::chrono::system_clock::time_point time, const std::string& name,
                                const std::vector<Parameter>& parameters);

 private:
  void Submit(std::string line);
  void Run();
  // Writer side: appends the lines, rolling the file over first if needed.
  void Append(const std::deque<std::string>& lines);
  void ReportFailure();

  Settings _settings;
  std::optional<std::uintmax_t> _size;  // of the current file; read from disk on the first write

  std::mutex _mutex;
  std::condition_variable _wake;
  std::condition_variable _idle;
  std::deque<std::string> _pending;
  bool _writing = false;
  bool _stopping = false;
  std::optional<std::string> _failure;  // the first failed write, until reported
  bool _failureReported = false;
  bool _threaded = true;
  std::thread _thread;
};

}  // namespace platform::analytics
