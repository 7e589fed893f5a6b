#pragma once
// The engine's log stream: every line the program logs passes through here, and anyone may
// subscribe to it. Lines are also echoed to a text stream (stderr by default, none in tests).

#include <ostream>
#include <string>

#include "engine/core/event.h"

namespace engine {

enum class LogType { LOG, WARNING, ERROR, EXCEPTION };

const char* ToString(LogType type);

class LogStream {
 public:
  void Log(const std::string& text) { Write(text, "", LogType::LOG); }
  void Warning(const std::string& text) { Write(text, "", LogType::WARNING); }
  void Error(const std::string& text) { Write(text, "", LogType::ERROR); }
  // `condition` is the exception's text, `trace` where it was caught.
  void Exception(const std::string& condition, const std::string& trace) { Write(condition, trace, LogType::EXCEPTION); }

  // Subscribers receive (condition, stack trace, type).
  Sink<const std::string&, const std::string&, LogType> OnMessage() { return _onMessage.AsSink(); }

  // Null switches the echo off.
  void SetEcho(std::ostream* echo) { _echo = echo; }

 private:
  void Write(const std::string& condition, const std::string& trace, LogType type);

  Event<const std::string&, const std::string&, LogType> _onMessage;
  std::ostream* _echo = nullptr;
};

}  // namespace engine
