#pragma once
// The framework's logger. Every entry is written twice: as a plain line "title: message" to the
// engine's log stream (ERROR entries as error lines, the rest as ordinary lines), and as a
// coloured rich-text line kept in Log::Logs() for the debug console. The logger is silent (writes
// nothing anywhere, queues nothing) unless the console's error-counter button was found by Init()
// and still exists, so release builds pay only that test per call. The binding and the kept lines
// belong to the running engine's run: the next engine starts silent, with none kept.
//
// Titles name the caller's class and method joined by a point ("ServiceAds.ShowBanner"). Titles and
// messages may be any text, a value with ToString() or a stream output, or nullptr (empty text).

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log_stream.h"
#include "framework/core/log_text.h"

namespace org::vandrel::framework {

struct LogData;

class Log {
 public:
  enum class LogType : std::int32_t { DEBUG = 0, ERROR = 1, SUCCESS = 2, NOT_IMPLEMENTED = 3, IDEA = 4, TEMP = 5 };

  Log() = delete;

  template <class Title, class Message = std::nullptr_t>
  static void D(const Title& title, const Message& message = nullptr) {
    Write(LogType::DEBUG, title, message);
  }
  // Also counts one log error on the console.
  template <class Title, class Message = std::nullptr_t>
  static void E(const Title& title, const Message& message = nullptr) {
    Write(LogType::ERROR, title, message);
  }
  template <class Title, class Message = std::nullptr_t>
  static void S(const Title& title, const Message& message = nullptr) {
    Write(LogType::SUCCESS, title, message);
  }
  // Not implemented yet.
  template <class Title, class Message = std::nullptr_t>
  static void ENI(const Title& title, const Message& message = nullptr) {
    Write(LogType::NOT_IMPLEMENTED, title, message);
  }
  // An idea note: empty title.
  template <class Message>
  static void IDEA(const Message& message) {
    Write(LogType::IDEA, "", message);
  }
  // Temporary tracing.
  template <class Title, class Message = std::nullptr_t>
  static void T(const Title& title, const Message& message = nullptr) {
    Write(LogType::TEMP, title, message);
  }

  // Binds the logger to the console (found among the active objects of the running engine) and to
  // the engine's log stream, then writes the idea notes. Start-up calls it once, after creating the
  // console.
  static void Init();
  // The engine log stream's subscriber: an uncaught exception (`type` EXCEPTION) becomes an ERROR
  // entry, counted as an exception and not as a log error. Every other type is ignored.
  static void CallbackException(const std::string& title, const std::string& description, engine::LogType type);

  // Every entry written in this run, oldest first; empty when no engine runs.
  static const std::vector<LogData>& Logs();
  // The console's clear action: forgets the kept entries.
  static void ClearLogs();

  // The tag and colour of a level in the kept line; "UNKNOWN" and white outside the six levels.
  static const char* TagOf(LogType type);
  static const char* ColorOf(LogType type);

 private:
  static bool IsWriting();

  template <class Title, class Message>
  static void Write(LogType type, const Title& title, const Message& message) {
    // The texts are only made once it is known they will be written.
    if (!IsWriting()) return;
    LogText(type, detail::ToLogText(title), detail::ToLogText(message), false);
  }
  static void LogText(LogType type, const std::string& title, const std::string& message, bool ignoreRightButton);
};

// One kept entry: its level and its whole rich-text line.
struct LogData {
  LogData(Log::LogType type, std::string text) : Type(type), Text(std::move(text)) {}

  Log::LogType Type;
  std::string Text;
};

}  // namespace org::vandrel::framework
