/*
 * Answers an export before returning, but holds an import's callback until a refusal comes in.
 */
#include "app/web/page_save_export.h"

#include "engine/web/run_web.h"

namespace corvath {

void PageSaveExport::Export(Done done) {
  engine::Result<std::string> name = engine::web::DownloadSaves();
  if (done) done({.ok = name.Ok(), .detail = name ? *name : name.Error()});
}

void PageSaveExport::Import(Done done) {
  _importing = std::move(done);
  engine::web::ChooseSavesToImport();
}

void PageSaveExport::Refused(const std::string& reason) {
  // Taken first: the answer may ask again.
  Done done = std::move(_importing);
  // Cleared explicitly, so a second refusal finds no callback and does nothing.
  _importing = nullptr;
  if (done) done({.ok = false, .detail = reason});
}

}  // namespace corvath
