#pragma once
// The settings panel's export and import in the browser: the export is downloaded as a file, an
// import is picked with the browser's file chooser. A picked file that checks out replaces the
// saves and the page reloads on them; one that does not is refused with the reason and nothing
// changes. Browser only.

#include <string>

#include "framework/services/save_export_hook.h"

namespace corvath {

class PageSaveExport final : public org::vandrel::framework::services::SaveExportHook {
 public:
  bool CanImport() const override { return true; }
  void Export(Done done) override;
  void Import(Done done) override;
  // The run's answer on a picked file that was refused.
  void Refused(const std::string& reason);

 private:
  Done _importing;  // the last import asked for; a closed chooser leaves it waiting
};

}  // namespace corvath
