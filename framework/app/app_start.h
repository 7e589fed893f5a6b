#pragma once
// The framework's start-up: sits in the first scene, exists once for the whole run, picks the
// application record whose bundle identifier is the running application's, and from it sets the
// debug switch, creates the debug console in debug builds, switches the logger on and starts the
// services its switches enable, in a fixed order (localization, ads, analytics, leaderboards,
// audio, timers, local notifications). The timer and notification services are attached to its own object, which
// survives scene loads.

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "framework/localization/localizations_data.h"
#include "framework/models/app_data.h"

namespace org::vandrel::framework {

class AppStart final : public engine::Component {
 public:
  struct Def {
    std::shared_ptr<const models::AppsData> appsData;  // null: start-up stops with an error
    std::string debugViewPrefab;  // template of the debug console, made in debug builds
    std::shared_ptr<const models::LocalizationsData> localizationsData;  // null: the texts show their keys
    bool ads = true;
    bool analytics = true;
    bool leaderboards = true;
    bool audio = true;
    bool timers = true;
    bool localPushes = true;
    bool localizations = true;
  };

  explicit AppStart(Def def) : _def(std::move(def)) {}

  // The live start-up component; null until the first one wakes.
  static AppStart* Instance() { return _instance.Get(); }
  // The record start-up chose; null before start-up or when none matched.
  const models::AppData* App() const { return _app; }

  void Awake() override;

 private:
  void StartServices(const models::AppData& app);

  static engine::Handle<AppStart> _instance;

  Def _def;
  const models::AppData* _app = nullptr;  // points into _def.appsData, which this component keeps
};

}  // namespace org::vandrel::framework
