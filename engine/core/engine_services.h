#pragma once
// The services one engine run owns: its clock, input, log stream, random generator, key-value
// store, assets, application facts, templates and scenes. Made in dependency order, each knowing
// only what it needs; the engine hands them out.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>

#include "engine/core/app_info.h"
#include "engine/core/assets.h"
#include "engine/core/input.h"
#include "engine/core/key_value_store.h"
#include "engine/core/log_stream.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"

namespace engine {

class Engine;

struct EngineSettings {
  std::filesystem::path dataFolder;  // the persistent data folder; made when missing
  std::filesystem::path assetsFolder = Assets::DefaultRoot();
  AppInfo app;
  std::uint64_t seed = 0;  // 0: a fresh seed from the system
  std::ostream* logEcho = nullptr;  // where log lines are echoed; null for none
};

class EngineServices {
 public:
  // Templates and scenes keep `engine` to build objects in it.
  EngineServices(Engine& engine, EngineSettings settings);
  EngineServices(const EngineServices&) = delete;
  EngineServices& operator=(const EngineServices&) = delete;

  Time& GetTime() { return _time; }
  Input& GetInput() { return _input; }
  SceneManager& Scenes() { return *_scenes; }
  Templates& GetTemplates() { return _templates; }
  LogStream& Log() { return _log; }
  Random& GetRandom() { return _random; }
  KeyValueStore& Store() { return *_store; }
  AppInfo& App() { return _app; }
  const Assets& GetAssets() const { return _assets; }
  const std::filesystem::path& PersistentDataPath() const { return _dataFolder; }

 private:
  std::filesystem::path _dataFolder;
  LogStream _log;
  Time _time;
  Input _input;
  Random _random;
  AppInfo _app;
  Assets _assets;
  std::unique_ptr<KeyValueStore> _store;
  Templates _templates;
  std::unique_ptr<SceneManager> _scenes;
};

}  // namespace engine
