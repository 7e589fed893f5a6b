#pragma once
// The game's files that an export carries (the player record, the upgrade levels and the settings),
// each with the reader that decides whether an import may use it; and the desktop's export from
// the settings panel.

#include <filesystem>
#include <vector>

#include "framework/services/save_export.h"
#include "framework/services/save_export_hook.h"

namespace engine {
class Engine;
}

namespace corvath {

std::vector<org::vandrel::framework::services::SaveFileKind> GameSaveFiles();

// The file the settings panel's export writes into the data folder.
inline constexpr const char* PANEL_EXPORT_FILE = "corvath-saves.json";

// The desktop's export: the saves as they stand this moment, written to PANEL_EXPORT_FILE in the
// engine's data folder; the outcome names the file. It offers no import: a running game would
// write its own state back over one on quitting, so the desktop imports with --import instead.
class FolderSaveExport final : public org::vandrel::framework::services::SaveExportHook {
 public:
  explicit FolderSaveExport(engine::Engine& engine) : _engine(engine) {}

  bool CanImport() const override { return false; }
  void Export(Done done) override;
  void Import(Done done) override;

 private:
  engine::Engine& _engine;
};

}  // namespace corvath
