/*
 * Runs one stage from element choice to victory. Start instantiates the element for the player's
 * stage number, fits the scene to it and subscribes to the voxel cube. From then on the cube's
 * events drive everything: destroyed voxels become coins in OnVoxelDestroy, and OnChangeProgress
 * leads to Win once no health is left. Coins are credited on every hit, while labels and hit
 * effects share one gate that a timer reopens.
 */
#include "game/stage/controller/stage.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "framework/core/log.h"
#include "framework/core/tween_coroutine.h"
#include "framework/menus/menus_controller.h"
#include "game/army/players_spawner.h"
#include "game/model/game_config.h"
#include "game/model/locations_controller.h"
#include "game/model/offline_record.h"
#include "game/model/params_controller.h"
#include "game/model/user_data_controller.h"
#include "game/model/value_multiplier_bonuses.h"
#include "game/screens/screen_sounds.h"
#include "game/screens/win_menu.h"
#include "game/stage/controller/mining_element.h"
#include "game/stage/voxel_cube.h"

using org::vandrel::corvath::ParamsController;
using org::vandrel::framework::Log;
using org::vandrel::framework::template_::game::controllers::MenusController;
using org::vandrel::pellmoor::controllers::IncCoinsType;
using org::vandrel::corvath::LocationsController;
using org::vandrel::pellmoor::controllers::UserDataController;

engine::Handle<Stage> Stage::_instance;

namespace {
constexpr float PI = 3.14159265358979f;
}

void Stage::Start() {
  org::vandrel::corvath::screen_sounds::HearGame();
  org::vandrel::corvath::screen_sounds::PlayMusic();
  LocationsController::Instance().Init();
  // Win subtracts this from the current time to get the stage's duration.
  _startedAt = GetTime().TimeSinceStart();

  const std::vector<std::string>& names = GameConfig::MiningElements();
  if (!names.empty()) {
    // In 64 bits: a stage of INT_MIN minus one must not overflow.
    const long long count = static_cast<long long>(names.size());
    const long long stage = UserDataController::Instance().Stage();
    // The second modulo keeps the index in range for stages below 1. With 5 elements, stage 7
    // gives 6 % 5 = 1, the second name; stage 0 gives -1, then 4, the last name.
    const std::size_t index = static_cast<std::size_t>(((stage - 1) % count + count) % count);
    const std::string& name = names[index];
    const std::string path = MINING_ELEMENTS_PATH + name;
    engine::Templates& templates = GetEngine().GetTemplates();
    // A missing template is only logged. The ground, camera and army keep their state, and the
    // cube subscription below still takes place.
    if (!templates.Contains(path)) {
      Log::E("Fail init stage - not find prefab '" + name + "'");
    } else if (engine::GameObject* instance = templates.Instantiate(path, &Owner())) {
      MiningElement* element = instance->GetComponent<MiningElement>();
      // Without a MiningElement on the template's root, these fallbacks equal that component's own
      // defaults.
      const float groundDiametr = element ? element->GroundDiametr : 20.0f;
      const float cameraField = element ? element->CameraField : 45.0f;
      // Half the diameter less a 2-unit margin, so a ground of 20 gives a radius of 8. Fireworks
      // and army share it.
      const float radius = groundDiametr * 0.5f - 2;
      PlaceFireworks(radius);
      _miningElement = element;
      if (engine::GameObject* ground = _settings.ground.Get()) {
        // The ground keeps its own y scale; only its width and depth follow the element.
        engine::Transform& transform = ground->GetTransform();
        transform.SetLocalScale({groundDiametr, transform.LocalScale().y, groundDiametr});
      }
      if (engine::render::Camera* camera = _settings.camera.Get()) camera->SetFieldOfView(cameraField);
      if (PlayersSpawner* army = Owner().GetComponentInChildren<PlayersSpawner>(true)) army->Init(radius);
    }
  } else {
    Log::E("Fail init stage - not find prefab ''");
  }

  _voxelCube = GetEngine().FindObjectOfType<VoxelCube>();
  if (VoxelCube* cube = _voxelCube.Get()) {
    cube->OnChangeProgress().Subscribe(engine::Action::Bind(this, &Stage::OnChangeProgress));
    cube->OnVoxelDestroy().Subscribe(engine::Callback<void(int, engine::Vector3)>::Bind(this, &Stage::OnVoxelDestroy));
  }
  _earningParam = ParamsController::Instance().GetParam("earning");
}

void Stage::PlaceFireworks(float radius) {
  const std::size_t count = _settings.fireworks.size();
  for (std::size_t i = 0; i < count; ++i) {
    engine::render::ParticleEffect* firework = _settings.fireworks[i].Get();
    if (!firework) continue;
    // Spreads the fireworks evenly over the circle: four of them stand at 0, 90, 180 and 270
    // degrees. An empty handle is skipped but still takes up its angle. With no fireworks the loop
    // body never runs, so count is not 0 here.
    const float angle = static_cast<float>(i) * 360.0f / static_cast<float>(count) * PI / 180.0f;
    firework->GetTransform().SetLocalPosition({radius * std::cos(angle), 0, radius * std::sin(angle)});
  }
}

// Suppose quick hits destroy 1, 2 and 3 voxels at p coins each. The first is credited and labelled
// p; the others are credited unlabelled and leave 5p in _notShowCoins. The next hit after the
// pause is labelled with its own amount plus 5p, but credits only its own.
void Stage::OnVoxelDestroy(int countVoxels, engine::Vector3 pos) {
  const int level = _earningParam ? _earningParam->Level() : 1;
  const double amount = GameConfig::CoinsParamEarned().GetValue(level) * countVoxels * ValueMultiplierBonuses::Coins();
  UserDataController& user = UserDataController::Instance();
  // Added before the display gate, so the total handed over in Win includes the unlabelled hits.
  _earned += amount;
  if (!_isAccessShowCoins) {
    user.ChangeCoins(amount, IncCoinsType::NONE, pos);
    _notShowCoins += amount;
    return;
  }
  // The flying label shows the held-back gains too; only this hit's amount is credited now.
  user.ChangeCoins(amount, IncCoinsType::WORLD, pos, amount + _notShowCoins);
  _isAccessShowCoins = false;
  _notShowCoins = 0;
  Invoke(&Stage::AccessShowCoins, SHOW_COINS_PAUSE);
  if (!_settings.hitEffectTemplate.empty()) ShowHitEffect(pos);
}

void Stage::ShowHitEffect(engine::Vector3 pos) {
  // Drops handles whose object no longer exists, which is what lets the loop below dereference
  // each one unchecked.
  std::erase_if(_hitEffects, [](const engine::Handle<engine::GameObject>& effect) { return !effect; });
  for (const engine::Handle<engine::GameObject>& handle : _hitEffects) {
    engine::GameObject& effect = *handle;
    if (effect.ActiveSelf() || effect.IsDestroyRequested()) continue;
    // Moved before it is activated, because activation starts the burst.
    effect.GetTransform().SetPosition(pos);
    effect.SetActive(true);  // a burst plays when its object becomes active
    return;
  }
  engine::GameObject* effect = GetEngine().GetTemplates().Instantiate(_settings.hitEffectTemplate, &Owner());
  if (!effect) return;
  effect->GetTransform().SetPosition(pos);
  // A burst that destroys itself could not be reused, so its stop action becomes deactivation,
  // which is the state the loop above looks for. Other stop actions are left as they are.
  if (auto* burst = effect->GetComponent<engine::render::ParticleEffect>();
      burst && burst->Settings().stopAction == engine::render::StopAction::DESTROY)
    burst->Settings().stopAction = engine::render::StopAction::DEACTIVATE;
  _hitEffects.emplace_back(effect);
}

void Stage::OnChangeProgress() {
  VoxelCube* cube = _voxelCube.Get();
  if (!cube || cube->Health() > 0) return;
  // Unsubscribing first keeps later progress events from winning the stage a second time.
  Unsubscribe();
  Win();
}

// Runs at the win and again on destruction. The bindings name the same object and methods as in
// Start, which is how the subscriptions are matched.
void Stage::Unsubscribe() {
  if (VoxelCube* cube = _voxelCube.Get()) {
    cube->OnChangeProgress().Unsubscribe(engine::Action::Bind(this, &Stage::OnChangeProgress));
    cube->OnVoxelDestroy().Unsubscribe(engine::Callback<void(int, engine::Vector3)>::Bind(this, &Stage::OnVoxelDestroy));
  }
}

void Stage::Win() {
  // Set before OnEnd is raised, so its listeners already see IsWon() as true.
  _won = true;
  org::vandrel::corvath::OfflineRecord::AddStage({.coins = _earned, .seconds = GetTime().TimeSinceStart() - _startedAt});
  if (MenusController* menus = MenusController::Instance()) menus->Show<org::vandrel::corvath::WinMenu>();
  _indexFirework = 0;
  StartShowFireworks();
  _onEnd.Raise();
  if (MiningElement* element = _miningElement.Get()) {
    engine::Transform& transform = element->GetTransform();
    StartRoutine(TweenCoroutine::LocalScaleTo(transform, {1.2f, 1.2f, 1.2f}, 0.2f));
    StartRoutine(TweenCoroutine::LocalScaleTo(transform, {1, 1, 1}, 0.2f, 0.2f));
  }
}

void Stage::StartShowFireworks() {
  if (_indexFirework >= static_cast<int>(_settings.fireworks.size())) return;
  if (engine::render::ParticleEffect* firework = _settings.fireworks[_indexFirework].Get()) {
    firework->Owner().SetActive(true);
    // Heard over the win menu, so on the menus' group.
    org::vandrel::corvath::screen_sounds::PlayUi(org::vandrel::corvath::screen_sounds::FIREWORK);
  }
  ++_indexFirework;
  Invoke(&Stage::StartShowFireworks, FIREWORKS_INTERVAL);
}

void Stage::OnDestroy() {
  Unsubscribe();
  // Clears the shared instance only if it is still this one, so a Stage that has since set itself
  // in Awake stays registered.
  if (_instance.Get() == this) _instance = nullptr;
}
