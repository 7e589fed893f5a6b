#pragma once
// Runs one hook and reports an exception that escapes it on the log stream instead of letting it
// end the frame: the report names the component and the phase ("Update", "Routine").

#include <exception>
#include <string>

namespace engine {

class Component;
class LogStream;

class ExceptionGuard {
 public:
  explicit ExceptionGuard(LogStream& log) : _log(log) {}

  // False when `call` threw. A null component reports as the engine's own.
  template <class F>
  bool Run(const Component* component, const char* phase, F&& call) {
    try {
      call();
      return true;
    } catch (const std::exception& exception) {
      Report(exception.what(), component, phase);
    } catch (...) {
      Report("unknown exception", component, phase);
    }
    return false;
  }

 private:
  void Report(const std::string& what, const Component* component, const char* phase);

  LogStream& _log;
};

}  // namespace engine
