/*
 * Builds a soldier from scaled boxes hung on a small tree of joints, then poses that tree every
 * frame. BuildSoldierModel gathers handles to the joints and skin renderers while it creates them
 * and passes them to the component, so nothing is looked up by name later. In LateUpdate the
 * component first brings the skin parts in line with the sibling skin renderer, then samples the
 * animator's state into a pose and writes it to the joints. The gun is built apart and only shares
 * the look's mesh and materials.
 */
#include "game/army/soldier_model.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/army/skinned_mesh_renderer.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using engine::render::Material;
using engine::render::MeshRenderer;

// Body parts are drawn by the lit shader; any name but the water's and the unlit one lights them.
constexpr const char* SHADER = "Soldier";
constexpr const char* COLOR = "_Color";

std::shared_ptr<Material> Paint(engine::Color color) {
  auto material = std::make_shared<Material>(SHADER);
  material->SetColor(COLOR, color);
  return material;
}

// A box of `size` centred at `center` in `parent`'s space: a child of its own, so scaling it
// leaves the joints alone.
MeshRenderer& Box(GameObject& parent, const char* name, Vector3 center, Vector3 size, const SoldierLook& look,
                  std::shared_ptr<Material> material) {
  GameObject& part = parent.CreateChild(name);
  part.GetTransform().SetLocalPosition(center);
  part.GetTransform().SetLocalScale(size);
  return part.AddComponent<MeshRenderer>(look.box, std::move(material));
}

GameObject& Joint(GameObject& parent, const char* name, Vector3 position) {
  GameObject& joint = parent.CreateChild(name);
  joint.GetTransform().SetLocalPosition(position);
  return joint;
}

// A joint that is gone is skipped, so the rest of the pose still applies.
void SetAngles(const engine::Handle<GameObject>& joint, Vector3 degrees) {
  if (joint) joint->GetTransform().SetLocalEulerAngles(degrees);
}

}  // namespace

SoldierLook SoldierLook::ForSkin(std::shared_ptr<const Material> skinSource) {
  SoldierLook look{
      .box = engine::render::Mesh::UnitCube(),
      .face = Paint({0.93f, 0.74f, 0.58f, 1}),
      .gear = Paint({0.24f, 0.25f, 0.2f, 1}),
      .metal = Paint({0.16f, 0.16f, 0.18f, 1}),
  };
  // Both skin fields are filled in one place, so the drawn copy and its source match.
  return look.WithSkin(std::move(skinSource));
}

SoldierLook SoldierLook::WithSkin(std::shared_ptr<const Material> source) const {
  SoldierLook look = *this;
  // The copy must come before the move below: a moved-from pointer is null, and the skin would be
  // lost.
  look.skin = source ? std::make_shared<Material>(*source) : nullptr;
  look.skinSource = std::move(source);
  return look;
}

SoldierModel::SoldierModel() : SoldierModel(Settings{}) {}

SoldierModel::SoldierModel(Settings settings)
    : _joints(std::move(settings.joints)),
      _skinParts(std::move(settings.skinParts)),
      _skinSource(std::move(settings.skinSource)) {}

void SoldierModel::Apply(const SoldierPose& pose) {
  // Torso and legs hang from the hips, so this height moves the whole body; x and z are reset to
  // 0.
  if (_joints.hips) _joints.hips->GetTransform().SetLocalPosition({0, pose.hipsHeight, 0});
  SetAngles(_joints.torso, pose.torso);
  SetAngles(_joints.head, pose.head);
  SetAngles(_joints.armRight, pose.armRight);
  SetAngles(_joints.armLeft, pose.armLeft);
  SetAngles(_joints.legRight, pose.legRight);
  SetAngles(_joints.legLeft, pose.legLeft);
}

template <class T>
T* SoldierModel::Find(Sibling<T>& sibling) const {
  sibling.handle = Owner().GetComponent<T>();
  // Remembers the outcome after the handle goes empty, which lets Resolve tell "destroyed" from
  // "never there".
  sibling.held = static_cast<bool>(sibling.handle);
  return sibling.handle.Get();
}

template <class T>
T* SoldierModel::Resolve(Sibling<T>& sibling) const {
  if (T* found = sibling.handle.Get()) return found;
  // A failed search clears `held`, so a missing component costs one lookup and not one per frame.
  return sibling.held ? Find(sibling) : nullptr;
}

void SoldierModel::Start() {
  // Not at Awake: the builder adds the animator after this component.
  Find(_animator);
  Find(_skinned);
}

void SoldierModel::LateUpdate() {
  // Comes before the animator check, so a model without an animator or controller still changes
  // its skin.
  FollowSkin(Resolve(_skinned));
  const engine::anim::Animator* animator = Resolve(_animator);
  if (!animator || !animator->Controller()) return;
  Apply(SoldierAnimation::Sample(animator->GetCurrentStateInfo(), animator->GetInteger(SoldierAnimation::ATTACK_NUMBER)));
}

void SoldierModel::FollowSkin(const SkinnedMeshRenderer* skinned) {
  // Compares pointers, not contents. The build records the look's source here, so a soldier still
  // wearing that material keeps the shared skin and makes no copy.
  if (!skinned || skinned->SharedMaterial() == _skinSource) return;
  _skinSource = skinned->SharedMaterial();
  // A copy per change: the soldier's own skin, leaving the tier's shared one as it is.
  auto skin = _skinSource ? std::make_shared<Material>(*_skinSource) : nullptr;
  // The parts share one copy; a null source takes their material away.
  for (const auto& part : _skinParts)
    if (part) part->SetSharedMaterial(skin);
}

BuiltSoldierModel BuildSoldierModel(GameObject& model, const SoldierLook& look) {
  SoldierModel::Settings settings{.skinSource = look.skinSource};
  auto skinPart = [&](MeshRenderer& renderer) { settings.skinParts.emplace_back(&renderer); };
  SoldierModel::Joints& joints = settings.joints;

  GameObject& hips = Joint(model, "Hips", {0, SoldierAnimation::IdlePose().hipsHeight, 0});
  joints.hips = &hips;
  Box(hips, "Pelvis", {0, 0.02f, 0}, {0.44f, 0.16f, 0.26f}, look, look.gear);

  GameObject& torso = Joint(hips, "Torso", {0, 0.08f, 0});
  joints.torso = &torso;
  // Centred half its height above the joint: 0.28 with a height of 0.56 spans 0 to 0.56, so the
  // chest turns about the waist.
  skinPart(Box(torso, "Chest", {0, 0.28f, 0}, {0.5f, 0.56f, 0.28f}, look, look.skin));
  Box(torso, "Pack", {0, 0.3f, -0.2f}, {0.36f, 0.4f, 0.14f}, look, look.gear);

  GameObject& head = Joint(torso, "Head", {0, 0.6f, 0});
  joints.head = &head;
  Box(head, "Face", {0, 0.14f, 0.01f}, {0.24f, 0.26f, 0.24f}, look, look.face);
  skinPart(Box(head, "Helmet", {0, 0.28f, -0.01f}, {0.32f, 0.12f, 0.34f}, look, look.skin));

  GameObject* rightHand = nullptr;
  // `side` mirrors the limbs across x: the right shoulder sits at 0.31, the left at -0.31.
  for (const float side : {1.0f, -1.0f}) {
    const bool right = side > 0;
    GameObject& arm = Joint(torso, right ? "ArmRight" : "ArmLeft", {0.31f * side, 0.5f, 0});
    (right ? joints.armRight : joints.armLeft) = &arm;
    // Hangs from the shoulder: centre -0.26 and length 0.52 end at -0.52, where the hand joint
    // goes.
    skinPart(Box(arm, "Sleeve", {0, -0.26f, 0}, {0.14f, 0.52f, 0.14f}, look, look.skin));
    GameObject& hand = Joint(arm, right ? "HandRight" : "HandLeft", {0, -0.52f, 0});
    Box(hand, "Fist", {}, {0.11f, 0.11f, 0.11f}, look, look.face);
    if (right) rightHand = &hand;

    GameObject& leg = Joint(hips, right ? "LegRight" : "LegLeft", {0.13f * side, 0, 0});
    (right ? joints.legRight : joints.legLeft) = &leg;
    Box(leg, "Trousers", {0, -0.42f, 0}, {0.18f, 0.84f, 0.2f}, look, look.gear);
    Box(leg, "Boot", {0, -0.85f, 0.04f}, {0.2f, 0.1f, 0.28f}, look, look.metal);
  }

  SoldierModel& component = model.AddComponent<SoldierModel>(std::move(settings));
  // Posed at once, so the model stands idle before its first LateUpdate.
  component.Apply(SoldierAnimation::IdlePose());
  return {.model = &component, .rightHand = rightHand};
}

GameObject& BuildGunModel(GameObject& gun, const SoldierLook& look) {
  Box(gun, "Body", {0, 0, 0.15f}, {0.08f, 0.12f, 0.7f}, look, look.metal);
  Box(gun, "Barrel", {0, 0.02f, 0.62f}, {0.04f, 0.04f, 0.26f}, look, look.metal);
  Box(gun, "Magazine", {0, -0.11f, 0.22f}, {0.06f, 0.14f, 0.08f}, look, look.gear);
  GameObject& muzzle = gun.CreateChild("Muzzle");
  // Just past the barrel, which ends at 0.62 + 0.13 = 0.75.
  muzzle.GetTransform().SetLocalPosition({0, 0.02f, 0.76f});
  return muzzle;
}
