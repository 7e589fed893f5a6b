/*
 * Registers the DebugConsole template, whose build step gives the root a single
 * DebugConsoleCounters component and creates nothing to look at.
 */
#include "framework/debug/debug_console_stand_in.h"

#include "engine/core/game_object.h"

namespace org::vandrel::framework::debug {

void RegisterDebugConsoleTemplate(engine::Templates& templates) {
  templates.Register(DEBUG_CONSOLE_TEMPLATE,
                     [](engine::GameObject& root) { root.AddComponent<DebugConsoleCounters>(); });
}

}  // namespace org::vandrel::framework::debug
