/*
 * Builds the parameter list from the save file and the settings, and writes it back when levels
 * change. Init loads and repairs the file, then matches its entries by name to the objects already
 * alive, so that holders keep theirs. Later level changes live in the ParamData objects; the save
 * callback collects them from there and takes only capacity and version from _fileShape.
 */
#include "game/model/params_controller.h"

#include <algorithm>
#include <climits>

#include "engine/core/run_singleton.h"
#include "engine/nrbf/generic_list.h"
#include "framework/core/log.h"
#include "framework/services/service_save_data.h"

namespace org::vandrel::corvath {

using framework::services::ServiceSaveData;

namespace {

// The result points into `data`, so it must not outlive it; Init copies the setting for that
// reason.
const ParamSetting* FindSetting(const ParamsSettings& data, const std::string& name) {
  for (const ParamSetting& setting : data.Settings)
    if (setting.Name == name) return &setting;
  return nullptr;
}

// Every level into its range and every setting with a parameter; one text per change.
std::vector<std::string> Repair(ParamsFile& file, const ParamsSettings& data) {
  std::vector<std::string> changes;
  for (ParamsFile::Entry& entry : file.entries) {
    const ParamSetting* setting = FindSetting(data, entry.name);
    // With MaxLevel 10 a level of 12 becomes 10 and one of 0 becomes 1; with MaxLevel 0 the limit
    // is MAX_LEVEL_WITHOUT_CAP.
    const int highest = setting && setting->MaxLevel > 0 ? setting->MaxLevel : ParamsController::MAX_LEVEL_WITHOUT_CAP;
    const int level = entry.level < 1 ? 1 : entry.level > highest ? highest : entry.level;
    if (level == entry.level) continue;
    changes.push_back("\"" + entry.name + "\" level " + std::to_string(entry.level) + " set to " + std::to_string(level));
    entry.level = level;
  }
  // Taken before anything is appended: the search below covers the file's own entries, and the
  // growth is measured from here.
  const std::size_t listed = file.entries.size();
  for (const ParamSetting& setting : data.Settings) {
    bool found = false;
    for (std::size_t i = 0; i < listed && !found; ++i) found = file.entries[i].name == setting.Name;
    if (found) continue;
    changes.push_back("\"" + setting.Name + "\" missing, added at level 1");
    file.entries.push_back({setting.Name, 1});
  }
  if (file.entries.size() > listed) {
    // As if the list had been grown by one Add per new entry.
    const int added = static_cast<int>(file.entries.size() - listed);
    // A larger capacity from the file is kept; it is never lowered.
    file.capacity = std::max(file.capacity, engine::nrbf::CapacityAfterAdds(file.entries.size()));
    // Compared before adding, since signed overflow is undefined: three entries added at INT_MAX -
    // 1 give INT_MAX.
    file.version = file.version > INT_MAX - added ? INT_MAX : file.version + added;
  }
  return changes;
}

}  // namespace

ParamsController& ParamsController::Instance() { return engine::RunSingleton<ParamsController>::Instance(); }

void ParamsController::Init(const ParamsSettings& data) {
  std::optional<ParamsFile> file =
      ServiceSaveData::Load<ParamsFile>(SAVE_FILENAME, [&data](ParamsFile& loaded) { return Repair(loaded, data); });
  if (file) {
    _fileShape = std::move(*file);
  } else {
    std::vector<ParamsFile::Entry> entries;
    for (const ParamSetting& setting : data.Settings) entries.push_back({setting.Name, 1});
    _fileShape = ParamsFile::Grown(std::move(entries));
  }

  // The old objects are moved aside, not destroyed, so that those still listed can be taken over
  // at their old addresses.
  std::vector<std::unique_ptr<ParamData>> previous;
  if (_params) previous = std::move(*_params);
  _params.emplace();
  std::vector<ParamData*> kept;
  for (const ParamsFile::Entry& entry : _fileShape.entries) {
    const ParamSetting* setting = FindSetting(data, entry.name);
    // An object already taken over leaves a null pointer behind, hence the test of `param`; a name
    // listed twice thus takes two different objects.
    auto old = std::find_if(previous.begin(), previous.end(),
                            [&entry](const auto& param) { return param && param->Name() == entry.name; });
    if (old != previous.end()) {
      (*old)->Reload(entry.level, setting ? std::optional<ParamSetting>(*setting) : std::nullopt);
      // Only noted here; the event waits until the list is complete.
      kept.push_back(old->get());
      _params->push_back(std::move(*old));
      continue;
    }
    auto param = std::make_unique<ParamData>(entry.name, entry.level);
    if (setting) param->SetSetting(*setting);
    _params->push_back(std::move(param));
  }
  // The dropped ones go before anyone hears of the reload, so no listener meets a half-made list.
  previous.clear();
  for (ParamData* param : kept) param->AnnounceReload();
}

ParamData* ParamsController::GetParam(const std::string& name) {
  if (_params) {
    for (const auto& param : *_params)
      if (param->Name() == name) return param.get();
  }
  framework::Log::E("ParamsController.GetParam", "Fail find param with name'" + name + "'");
  return nullptr;
}

// The list, its encoder and the save's buffer are kept between saves: a warm save allocates nothing.
ParamsController::ParamsController()
    : _save(SAVE_FILENAME, [this, encoder = framework::services::SaveRecord<ParamsFile>::Encoder(),
                            file = ParamsFile()](std::string& out) mutable {
        // The capacity and version stay as Init left them, as a level change does not alter the
        // list's shape.
        file.capacity = _fileShape.capacity;
        file.version = _fileShape.version;
        file.entries.resize(Count());
        for (std::size_t i = 0; i < file.entries.size(); ++i) {
          file.entries[i].name = At(i).Name();
          file.entries[i].level = At(i).Level();
        }
        encoder.Encode(file, out);
      }) {}

void ParamsController::Save() {
  if (_params) _save.Changed();
}

void ParamsController::ResetAll() {
  ServiceSaveData::RemoveFile(SAVE_FILENAME);
  if (!_params) return;
  // Each Reset raises its event at once, so a listener may still find later parameters at their
  // old levels.
  for (const auto& param : *_params) param->Reset();
}

}  // namespace org::vandrel::corvath
