/*
 * Pairs each save file's name with a check that returns an error text, empty when the settings
 * check finds nothing wrong. The panel's export passes that list to ExportSaves along with the
 * data folder, so state still held in memory has to reach the disk first. Both outcomes go back
 * through the caller's callback.
 */
#include "app/save_transfer.h"

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/key_value_store.h"
#include "framework/services/service_save_data.h"
#include "game/model/params_controller.h"
#include "game/model/params_file.h"
#include "game/model/user_data_controller.h"
#include "game/model/user_data_record.h"

namespace corvath {

namespace {

using org::vandrel::framework::services::SaveFileKind;
using org::vandrel::framework::services::SaveRecord;

// Decodes the bytes as a T and keeps just the error text; the decoded record is dropped.
template <class T>
std::string CheckRecord(std::string_view bytes) {
  return SaveRecord<T>::Decode(bytes).Error();
}

// The settings file as the key-value store reads it: an object whose entries are each
// {"int": n}, {"float": x} or {"string": s}. The store would throw a bad one away.
std::string CheckSettings(std::string_view bytes) {
  // With false as the third argument, malformed text gives a discarded value instead of an
  // exception.
  const nlohmann::json document = nlohmann::json::parse(bytes, nullptr, false);
  if (document.is_discarded() || !document.is_object()) return "not a JSON object";
  for (const auto& [key, entry] : document.items()) {
    // {"int": 5} and {"float": 3} pass; {"int": 2.5} and an entry with two members fail.
    // contains() goes first because reading a missing key of a const object is undefined.
    const bool typed = entry.is_object() && entry.size() == 1 &&
                       ((entry.contains("int") && entry["int"].is_number_integer()) ||
                        (entry.contains("float") && entry["float"].is_number()) ||
                        (entry.contains("string") && entry["string"].is_string()));
    if (!typed) return "key '" + key + "' is not an int, float or string entry";
  }
  // An empty object also ends here and passes.
  return {};
}

}  // namespace

std::vector<SaveFileKind> GameSaveFiles() {
  using org::vandrel::corvath::ParamsController;
  using org::vandrel::corvath::ParamsFile;
  using org::vandrel::pellmoor::controllers::UserDataController;
  return {{UserDataController::SAVE_FILENAME, CheckRecord<org::vandrel::pellmoor::models::UserData>},
          {ParamsController::SAVE_FILENAME, CheckRecord<ParamsFile>},
          {engine::KeyValueStore::FILE_NAME, CheckSettings}};
}

void FolderSaveExport::Export(Done done) {
  // The pending writes first, so the file holds this very moment.
  _engine.Store().Save();
  org::vandrel::framework::services::ServiceSaveData::Flush();
  const std::filesystem::path file = std::filesystem::path(_engine.PersistentDataPath()) / PANEL_EXPORT_FILE;
  const engine::Result<int> exported = org::vandrel::framework::services::ExportSaves(_engine.PersistentDataPath(), file, GameSaveFiles());
  if (done) done({.ok = exported.Ok(), .detail = exported ? file.string() : exported.Error()});
}

void FolderSaveExport::Import(Done done) {
  // Answers at once and changes no file.
  if (done) done({.ok = false, .detail = "this version imports with --import"});
}

}  // namespace corvath
