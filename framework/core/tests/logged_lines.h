#pragma once
// What the logger kept, read back for tests: each entry of a level as "title message", without the
// colour and tag markup of the console line.

#include <string>
#include <vector>

#include "framework/core/log.h"

namespace org::vandrel::framework::testing {

inline std::vector<std::string> LoggedLines(Log::LogType type) {
  static const std::string END = "</color>";
  std::vector<std::string> found;
  for (const LogData& entry : Log::Logs()) {
    if (entry.Type != type) continue;
    const std::size_t start = entry.Text.find("</b> ") + 5;
    found.push_back(entry.Text.substr(start, entry.Text.size() - start - END.size()));
  }
  return found;
}

}  // namespace org::vandrel::framework::testing
