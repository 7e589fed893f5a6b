#pragma once
// The platform's way to move the player's saves and settings out of the game and back in, as one
// export file, for the settings panel's buttons. The program installs one for the run: a browser
// page downloads and uploads the file, the desktop writes it into the data folder. Without one the
// panel offers neither.
//
// An import that succeeds ends the run: the game in memory is then the old one, so the program
// starts it again on the imported data (the page reloads) and `done` is not called.

#include <functional>
#include <memory>
#include <string>

namespace org::vandrel::framework::services {

struct SaveTransferOutcome {
  bool ok = false;
  // Where the export went, or why nothing changed; for the player, may be empty.
  std::string detail;
};

class SaveExportHook {
 public:
  // Called once, on the game's thread between or during frames; maybe before the request returns.
  using Done = std::function<void(const SaveTransferOutcome& outcome)>;

  virtual ~SaveExportHook() = default;
  virtual bool CanImport() const = 0;
  virtual void Export(Done done) = 0;
  // Asks the player for the file; a chooser closed without one calls nothing.
  virtual void Import(Done done) = 0;

  // The running engine's hook; null when none is installed.
  static SaveExportHook* Current();
  // Installs `hook` for the rest of the running engine's run (null uninstalls).
  static void Install(std::shared_ptr<SaveExportHook> hook);
};

}  // namespace org::vandrel::framework::services
