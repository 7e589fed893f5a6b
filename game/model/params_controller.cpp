#include "game/model/params_controller.h"

#include "engine/core/run_singleton.h"
#include "framework/core/log.h"
#include "framework/services/service_save_data.h"

namespace org::vandrel::corvath {

using framework::services::ServiceSaveData;

ParamsController& ParamsController::Instance() { return engine::RunSingleton<ParamsController>::Instance(); }

void ParamsController::Init(const ParamsSettings& data) {
  _params.emplace();
  if (std::optional<ParamsFile> file = ServiceSaveData::Load<ParamsFile>(SAVE_FILENAME)) {
    _fileShape = *file;
    for (const ParamsFile::Entry& entry : file->entries) {
      auto param = std::make_unique<ParamData>(entry.name, entry.level);
      for (const ParamSetting& setting : data.Settings) {
        if (setting.Name == entry.name) {
          param->SetSetting(setting);
          break;
        }
      }
      _params->push_back(std::move(param));
    }
    return;
  }
  std::vector<ParamsFile::Entry> entries;
  for (const ParamSetting& setting : data.Settings) {
    auto param = std::make_unique<ParamData>(ParamData::NewInstance(setting.Name));
    param->SetSetting(setting);
    entries.push_back({setting.Name, 1});
    _params->push_back(std::move(param));
  }
  _fileShape = ParamsFile::Grown(std::move(entries));
}

ParamData* ParamsController::GetParam(const std::string& name) {
  if (_params) {
    for (const auto& param : *_params)
      if (param->Name() == name) return param.get();
  }
  framework::Log::E("ParamsController.GetParam", "Fail find param with name'" + name + "'");
  return nullptr;
}

void ParamsController::Save() {
  if (!_params) return;
  ParamsFile file = _fileShape;
  file.entries.clear();
  for (const auto& param : *_params) file.entries.push_back({param->Name(), param->Level()});
  ServiceSaveData::Save(file, SAVE_FILENAME);
}

void ParamsController::ResetAll() {
  ServiceSaveData::RemoveFile(SAVE_FILENAME);
  if (!_params) return;
  for (const auto& param : *_params) param->Reset();
}

}  // namespace org::vandrel::corvath
