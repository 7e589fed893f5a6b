/*
 * Turns the army's JSON configuration into templates that build soldiers and the tap marker on
 * demand. Loading comes first: the configuration, then one stats record per tier, gathered into a
 * local list together with the look, attack stance and animation controller that tier will use.
 * Only when every record has loaded and the template names prove distinct does registration begin.
 * Each registered builder keeps its own copy of what it needs, so it can run long after the
 * loading function has returned.
 */
#include "game/army/army_templates.h"

#include <memory>
#include <set>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/army/skinned_mesh_renderer.h"
#include "game/army/soldier_animation.h"
#include "game/army/soldier_model.h"
#include "game/army/tap_view.h"
#include "game/army/unit.h"
#include "game/army/unit_data.h"
#include "game/army/unit_view.h"
#include "game/army/weapon.h"
#include "game/army/weapon_templates.h"
#include "game/model/game_config_data.h"

// Neither value is range-checked here; a path that leads to no usable record shows up when
// RegisterArmyTemplates loads it.
SoldierTierConfig SoldierTierConfig::FromJson(const engine::JsonReader& json) {
  return {
      .Data = json.Get<std::string>("Data"),
      .AngleToTargetAttack = json.Get<float>("_angleToTargetAttack"),
  };
}

TapMarkerConfig TapMarkerConfig::FromJson(const engine::JsonReader& json) {
  TapMarkerConfig config{.Size = json.Get<float>("Size"), .Color = ColorFromJson(json.Object("Color"))};
  // Written as a negation so that NaN is refused along with 0 and negative sizes. The Ok test
  // keeps this message for a Size that was read properly.
  if (json.Ok() && !(config.Size > 0)) json.Fail("Size", "expected a number above 0");
  return config;
}

ArmyConfig ArmyConfig::FromJson(const engine::JsonReader& json) {
  ArmyConfig config;
  // Array order becomes tier order, which later decides both the attack stance and the place in
  // SoldierTemplates.
  for (const engine::JsonReader& tier : json.Array("Soldiers")) config.Soldiers.push_back(SoldierTierConfig::FromJson(tier));
  if (json.Ok() && config.Soldiers.empty()) json.Fail("Soldiers", "expected at least one soldier tier");
  config.TapMarker = TapMarkerConfig::FromJson(json.Object("TapMarker"));
  return config;
}

namespace {

// Copied into the tier's builder. Copies share the stats record and the controller through their
// pointers, so soldiers of one tier all refer to the same UserUnitData.
struct Tier {
  std::shared_ptr<UserUnitData> data;
  float angleToTargetAttack;
  SoldierLook look;
  int attackNumber;  // the tiers take the attack stances in turn
  std::shared_ptr<const engine::anim::AnimatorController> animation;
};

// How the gun sits in the right hand: turned so that it points straight ahead in the standing aim,
// and pushed back along itself so that its stock reaches the shoulder.
constexpr float GRIP_TO_GUN_ORIGIN = 0.1f;

// The inverse of the aiming arm's rotation, so that the two cancel out when the arm is in aim pose
// 0.
engine::Quaternion GunTurnInHand() {
  return engine::Quaternion::Inverse(engine::Quaternion::Euler(SoldierAnimation::AimPose(0).armRight));
}

void BuildSoldier(engine::GameObject& root, const Tier& tier) {
  root.AddComponent<UserUnit>(Unit::Settings{.data = tier.data, .angleToTargetAttack = tier.angleToTargetAttack});
  root.GetTransform().SetLocalScale(tier.data->Scale);
  engine::GameObject& model = root.CreateChild("Model");
  model.AddComponent<SkinnedMeshRenderer>(tier.data->Material);
  const BuiltSoldierModel body = BuildSoldierModel(model, tier.look);
  model.AddComponent<engine::anim::Animator>(tier.animation);
  model.AddComponent<UnitView>(UnitView::Settings{.attackNumber = tier.attackNumber,
                                                  .animationClipAttack = SoldierAnimation::ATTACK_LENGTH});
  // Built under the model, the gun moves itself into the right hand when it wakes.
  engine::GameObject& gun = model.CreateChild("Weapon");
  engine::GameObject& muzzle = BuildGunModel(gun, tier.look);
  // The offset is turned by the same rotation as the gun, so the 0.1 shift runs along the gun's
  // own axis and not the hand's. Both the hand and the muzzle must already be built, as the
  // settings refer to them.
  gun.AddComponent<Weapon>(Weapon::Settings{.parent = body.rightHand,
                                            .localPosition = GunTurnInHand() * engine::Vector3{0, 0, -GRIP_TO_GUN_ORIGIN},
                                            .localAngle = GunTurnInHand().EulerAngles(),
                                            .effectTemplate = WeaponTemplates::SHOT,
                                            .spawnTr = &muzzle,
                                            .flashTemplate = WeaponTemplates::MUZZLE_FLASH});
}

void BuildTapMarker(engine::GameObject& root, const TapMarkerConfig& config) {
  auto& rect = root.AddComponent<engine::ui::RectTransform>();
  // Anchored at the lower-left corner of the screen-wide tap area, so a tap's position in UI
  // units is the marker's anchored position.
  rect.SetAnchors({0, 0}, {0, 0});
  rect.SetSizeDelta({config.Size, config.Size});
  auto& image = root.AddComponent<engine::ui::Image>();
  image.SetColor(config.Color);
  // Half the edge rounds the square into a circle: a Size of 80 gets a radius of 40.
  image.SetCornerRadius(config.Size * 0.5f);
  image.SetRaycastTarget(false);  // taps go on to the tap area under it
  root.AddComponent<TapView>();
}

}  // namespace

engine::Result<ArmyTemplates> RegisterArmyTemplates(engine::Engine& engine) {
  engine::Result<ArmyConfig> config = engine.GetAssets().Load<ArmyConfig>(ArmyConfig::ASSET_PATH);
  if (!config) return engine::Failure{config.Error()};

  std::vector<Tier> tiers;
  std::set<std::string> names;
  const SoldierLook look = SoldierLook::ForSkin(nullptr);
  const std::shared_ptr<const engine::anim::AnimatorController> animation = SoldierAnimation::Controller();
  for (const SoldierTierConfig& tierConfig : config->Soldiers) {
    engine::Result<UserUnitData> data = engine.GetAssets().Load<UserUnitData>(tierConfig.Data);
    if (!data) return engine::Failure{data.Error()};
    // Checked before the record is moved from below, while its name is still readable.
    if (!names.insert(data->TemplateName()).second)
      return engine::Failure{engine::FieldError((engine.GetAssets().Root().filename() / tierConfig.Data).string(), "Template",
                                                "'" + data->TemplateName() + "' is already the template of an earlier tier")};
    auto shared = std::make_shared<UserUnitData>(std::move(*data));
    // The size before the push is this tier's index. With 3 stances, for example, tiers 0 to 3
    // would get 0, 1, 2 and 0.
    const int attackNumber = static_cast<int>(tiers.size()) % SoldierAnimation::ATTACK_STANCES;
    tiers.push_back({shared, tierConfig.AngleToTargetAttack, look.WithSkin(shared->Material), attackNumber, animation});
  }

  // The first step that touches the template registry; a new check that can fail belongs above it,
  // or a failure would leave some templates registered.
  RegisterWeaponTemplates(engine.GetTemplates(), look.box);
  ArmyTemplates templates{.TapMarkerTemplate = ArmyTemplates::TAP_MARKER_TEMPLATE};
  for (const Tier& tier : tiers) {
    const std::string name = ArmyTemplates::SOLDIERS_PATH + tier.data->TemplateName();
    templates.SoldierTemplates.push_back(name);
    // Captured by value because the list of tiers is gone once this function returns.
    engine.GetTemplates().Register(name, [tier](engine::GameObject& root) { BuildSoldier(root, tier); });
  }
  const TapMarkerConfig marker = config->TapMarker;
  engine.GetTemplates().Register(templates.TapMarkerTemplate,
                                 [marker](engine::GameObject& root) { BuildTapMarker(root, marker); });
  return templates;
}
