#pragma once
// The game scene's controller: each load of the scene plays the player's current stage. It picks
// the stage's mining element, fits ground, camera and the soldiers' ring to it, pays coins for every
// hit on the voxel cube and, when the cube's health is gone, opens the win menu and lights the
// fireworks one by one.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/render/particle_effect.h"
#include "game/stage/controller/mining_element.h"
#include "game/stage/voxel_cube.h"

namespace org::vandrel::corvath {
class ParamData;
}

class Stage : public engine::Component {
 public:
  // Where the mining element templates live; the game configuration names them.
  static constexpr const char* MINING_ELEMENTS_PATH = "MiningElements/";
  static constexpr float SHOW_COINS_PAUSE = 0.1f;
  static constexpr float FIREWORKS_INTERVAL = 0.1f;

  struct Settings {
    engine::Handle<engine::GameObject> ground;
    engine::Handle<engine::render::Camera> camera;
    std::string hitEffectTemplate;  // spawned where a displayed coin gain lands; empty for none
    std::vector<engine::Handle<engine::render::ParticleEffect>> fireworks;  // inactive until the win
  };

  Stage() = default;
  explicit Stage(Settings settings) : _settings(std::move(settings)) {}

  // The current game scene's controller; null between scenes.
  static Stage* Instance() { return _instance.Get(); }
  // The stage has been won.
  engine::Sink<> OnEnd() { return _onEnd.AsSink(); }

  MiningElement* GetMiningElement() const { return _miningElement.Get(); }
  bool IsWon() const { return _won; }

  // Opens the coin display again; run 0.1 s after a displayed gain.
  void AccessShowCoins() { _isAccessShowCoins = true; }
  // Lights the next firework and schedules the one after it.
  void StartShowFireworks();

 protected:
  void Awake() override { _instance = this; }
  void Start() override;
  void OnDestroy() override;

 private:
  void PlaceFireworks(float radius);
  void OnChangeProgress();
  void OnVoxelDestroy(int countVoxels, engine::Vector3 pos);
  // Plays a hit effect at `pos`: one that finished, played again, else a new one.
  void ShowHitEffect(engine::Vector3 pos);
  void Unsubscribe();
  void Win();

  static engine::Handle<Stage> _instance;

  Settings _settings;
  engine::Handle<VoxelCube> _voxelCube;
  // Every hit effect made, a few at most: a finished one waits inactive for the next hit instead
  // of being destroyed, since hits come many times a second.
  std::vector<engine::Handle<engine::GameObject>> _hitEffects;
  engine::Handle<org::vandrel::corvath::ParamData> _earningParam;  // owned by the parameter registry; null once dropped
  bool _isAccessShowCoins = true;
  double _notShowCoins = 0;
  int _indexFirework = 0;
  engine::Handle<MiningElement> _miningElement;
  bool _won = false;
  // The coins of this stage's hits and the game time it started at: the rate offline earnings pay.
  double _earned = 0;
  double _startedAt = 0;
  engine::Event<> _onEnd;
};
