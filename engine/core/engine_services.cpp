/*
 * Builds the services of a run in an order where each finds what it depends on, with the data
 * folder ahead of what is kept in it.
 */
#include "engine/core/engine_services.h"

#include <system_error>

namespace engine {

EngineServices::EngineServices(Engine& engine, EngineSettings settings)
    : _dataFolder(std::move(settings.dataFolder)),
      _random(settings.seed ? settings.seed : Random::FreshSeed()),
      _app(std::move(settings.app)),
      _assets(std::move(settings.assetsFolder)),
      _templates(engine) {
  _log.SetEcho(settings.logEcho);
  std::error_code error;
  std::filesystem::create_directories(_dataFolder, error);
  // A failure is logged and the run goes on.
  if (error) _log.Error("Engine: cannot create the data folder " + _dataFolder.string() + " (" + error.message() + ")");
  _store = std::make_unique<KeyValueStore>(_dataFolder / KeyValueStore::FILE_NAME, _log);
  // An identifier given in the settings is kept.
  if (_app.deviceUniqueIdentifier.empty()) _app.deviceUniqueIdentifier = DeviceUniqueIdentifier(_dataFolder);
  _scenes = std::make_unique<SceneManager>(engine);
}

}  // namespace engine
