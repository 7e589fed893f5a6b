#pragma once
// The debug console as start-up creates it in debug builds: the sliding panel with its handle, the
// log list with a filter switch per level, the clear button and the uptime clock, and the tool
// pages (ads; sound and vibration) chosen by toggles; beside it the frame-time overlay and the
// keyboard screenshot and pause keys.

#include <string>
#include <vector>

#include "engine/core/templates.h"

namespace org::vandrel::framework::debug {

inline constexpr const char* DEBUG_CONSOLE_TEMPLATE = "DebugConsole";

// Object names inside the console, for tests and tools that look for its parts.
inline constexpr const char* DEBUG_PANEL = "Panel";
inline constexpr const char* DEBUG_MAIN_VIEW = "Panel/MainView";
inline constexpr const char* DEBUG_HANDLE = "Panel/Handle";
inline constexpr const char* DEBUG_LOG_TEXT = "Panel/MainView/Logs/Scroll/Content";
inline constexpr const char* DEBUG_TOOLS = "Panel/MainView/Tools";

// How many test buttons the ads page has of each kind.
inline constexpr int TEST_REWARD_BUTTONS = 8;
inline constexpr int TEST_INTERSTITIAL_BUTTONS = 4;

struct DebugConsoleContent {
  // The sound controller's sounds that get a button on the sound page.
  std::vector<std::string> soundIds;
};

void RegisterDebugConsoleTemplate(engine::Templates& templates, DebugConsoleContent content = {});

}  // namespace org::vandrel::framework::debug
