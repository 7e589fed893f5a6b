// Feeds arbitrary text to the reader of save exports with the game's own file readers, as
// --import does: a refusal is one line, and what it accepts is written back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/save_transfer.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace services = org::vandrel::framework::services;
  static const std::vector<services::SaveFileKind> kinds = corvath::GameSaveFiles();
  const std::string text(reinterpret_cast<const char*>(data), size);
  const engine::Result<services::SaveFiles> files = services::DecodeSaveExport(text, kinds);
  if (!files) {
    Check(!files.Error().empty() && files.Error().find('\n') == std::string::npos);
    return 0;
  }
  // Each file has one spelling, so an accepted export reads back as the same files.
  const engine::Result<services::SaveFiles> again = services::DecodeSaveExport(services::EncodeSaveExport(files.Value()), kinds);
  Check(again.Ok() && again.Value() == files.Value());
  return 0;
}
