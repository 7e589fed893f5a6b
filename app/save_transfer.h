#pragma once
// The game's files that an export carries (the player record, the upgrade levels and the settings),
// each with the reader that decides whether an import may use it.

#include <vector>

#include "framework/services/save_export.h"

namespace corvath {

std::vector<org::vandrel::framework::services::SaveFileKind> GameSaveFiles();

}  // namespace corvath
