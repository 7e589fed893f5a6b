/*
 * Logs a caught exception as "<component>.<phase>", a null component giving for example
 * "(engine).FixedStep" for the fixed-step event.
 */
#include "engine/core/exception_guard.h"

#include "engine/core/component.h"
#include "engine/core/log_stream.h"

namespace engine {

void ExceptionGuard::Report(const std::string& what, const Component* component, const char* phase) {
  _log.Exception(what, (component ? component->Describe() : std::string("(engine)")) + "." + phase);
}

}  // namespace engine
