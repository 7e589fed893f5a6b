/*
 * Moves saves between the data folder and a string by way of one scratch file, because the shared
 * export and import work on paths. Both directions write out pending state, fill the scratch file,
 * use it and remove it. Failures travel back to the caller as results.
 */
#include "app/web/web_saves.h"

#include <system_error>

#include "app/save_transfer.h"
#include "engine/core/engine.h"
#include "engine/core/file_io.h"
#include "framework/services/save_export.h"
#include "framework/services/service_save_data.h"

namespace corvath {

namespace services = org::vandrel::framework::services;

namespace {

constexpr const char* FILE_NAME = "saves-in-passing.json";

}  // namespace

WebSaves::WebSaves(engine::Engine& engine, std::filesystem::path dataFolder, std::filesystem::path scratch)
    : _engine(engine), _dataFolder(std::move(dataFolder)), _scratch(std::move(scratch)) {}

void WebSaves::WritePending() {
  _engine.Store().Save();
  services::ServiceSaveData::Flush();
}

engine::Result<std::string> WebSaves::Export() {
  WritePending();
  std::error_code error;
  std::filesystem::create_directories(_scratch, error);
  const std::filesystem::path file = _scratch / FILE_NAME;
  engine::Result<int> exported = services::ExportSaves(_dataFolder, file, GameSaveFiles());
  if (!exported) return engine::Failure{exported.Error()};
  engine::Result<std::string> text = engine::ReadFile(file);
  // Runs even when the read failed, so a failed read leaves no copy behind; the text is already in
  // memory.
  std::filesystem::remove(file, error);
  return text;
}

engine::Result<int> WebSaves::Import(std::string_view text) {
  // Checked here first too, so the message names no file in passing.
  if (engine::Result<services::SaveFiles> files = services::DecodeSaveExport(text, GameSaveFiles()); !files)
    return engine::Failure{files.Error() + "; nothing changed"};
  // Comes after the check, so a refused text causes no writes at all.
  WritePending();
  std::error_code error;
  std::filesystem::create_directories(_scratch, error);
  const std::filesystem::path file = _scratch / FILE_NAME;
  if (engine::Result<bool> written = engine::WriteFileAtomically(file, text); !written)
    return engine::Failure{"cannot hold the file: " + written.Error() + "; nothing changed"};
  engine::Result<int> imported = services::ImportSaves(file, _dataFolder, GameSaveFiles());
  // The import's result is kept first, so removing the file cannot hide a failure.
  std::filesystem::remove(file, error);
  return imported;
}

}  // namespace corvath
