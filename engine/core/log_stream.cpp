/*
 * Writes each message to the optional echo stream, then raises it to the subscribers.
 */
#include "engine/core/log_stream.h"

namespace engine {

const char* ToString(LogType type) {
  switch (type) {
    case LogType::LOG: return "log";
    case LogType::WARNING: return "warning";
    case LogType::ERROR: return "error";
    case LogType::EXCEPTION: return "exception";
  }
  return "log";
}

void LogStream::Write(const std::string& condition, const std::string& trace, LogType type) {
  if (_echo) {
    if (type != LogType::LOG) *_echo << ToString(type) << ": ";
    *_echo << condition << '\n';
    if (!trace.empty()) *_echo << "  at " << trace << '\n';
    // Flushed before the subscribers run, so the line is out even if one of them crashes.
    _echo->flush();
  }
  _onMessage.Raise(condition, trace, type);
}

}  // namespace engine
