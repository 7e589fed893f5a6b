#pragma once
// The ring of soldiers around the voxel cube, kept in step with the "army" upgrade: each level adds
// a soldier until the 15 slots are full, and every further 15 levels raise the soldiers, slot by
// slot, to the next template. Placed under the stage, which calls Init once per scene.

#include <array>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace org::vandrel::corvath {
class ParamData;
}

class PlayersSpawner : public engine::Component {
 public:
  static constexpr int MAX_UNITS_COUNT = 15;
  // Degrees between neighbouring slots: the ring closes after MAX_UNITS_COUNT of them.
  static constexpr float STEP_ANGLE = 360.0f / MAX_UNITS_COUNT;

  struct Settings {
    std::vector<std::string> soldierTemplates;  // tier 0 first
  };

  PlayersSpawner() = default;
  explicit PlayersSpawner(Settings settings) : _soldierTemplates(std::move(settings.soldierTemplates)) {}

  // Places the ring at `radius` around the world origin and follows the "army" level from now on.
  void Init(float radius);
  // Brings the ring in line with the "army" level. Soldiers that already hold the right template
  // are only placed and turned again; slots beyond a lowered level are left as they are.
  void Refresh2();

  // The soldier in slot `index`; null for an empty slot or an index outside the ring.
  engine::GameObject* Player(int index) const;
  float Radius() const { return _radius; }

 protected:
  void OnDestroy() override;

 private:
  // The template for every slot at army level `level`; later levels overwrite earlier ones, so
  // slot s ends with tier (level - 1 - s) / 15, capped at the last template.
  std::array<const std::string*, MAX_UNITS_COUNT> ChooseTemplates(int level) const;
  void Place(engine::GameObject& soldier, int slot);

  std::vector<std::string> _soldierTemplates;
  float _radius = 0;
  float _stepAngle = 0;
  // Owned by the parameter registry; null once a reload drops the parameter.
  engine::Handle<org::vandrel::corvath::ParamData> _param;
  std::array<engine::Handle<engine::GameObject>, MAX_UNITS_COUNT> _players;
};
