#pragma once
// The soldier's low-poly model, made in code: boxes for the body, head, helmet, arms and legs on a
// few joints, and a box gun with a muzzle point. SoldierModel sits on the model's root: each frame
// it poses the joints from the animator's current state, and it keeps the skin parts (body, arms,
// helmet) in the material of the soldier's SkinnedMeshRenderer, so a new skin shows at once. The
// animator and the skin renderer on the same object are found at Start, and found again only after
// the one held is destroyed.
// Nothing here draws: every part is a MeshRenderer that a backend finds.

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "game/army/soldier_animation.h"

namespace engine {
class GameObject;
namespace anim {
class Animator;
}
}  // namespace engine

class SkinnedMeshRenderer;

// What every soldier model is made of; shared by all soldiers of a tier.
struct SoldierLook {
  std::shared_ptr<const engine::render::Mesh> box;  // a unit cube, scaled per part
  // The tier's skin as the parts draw it: a copy of `skinSource` (renderers take mutable materials).
  std::shared_ptr<engine::render::Material> skin;
  std::shared_ptr<const engine::render::Material> skinSource;  // the stats record's material
  std::shared_ptr<engine::render::Material> face;
  std::shared_ptr<engine::render::Material> gear;  // trousers, pack
  std::shared_ptr<engine::render::Material> metal;  // gun, boots

  // The shared look for a tier whose record has `skinSource` (may be null: skin parts draw nothing).
  static SoldierLook ForSkin(std::shared_ptr<const engine::render::Material> skinSource);
  // The same look with another tier's skin; the other materials and the mesh stay shared.
  SoldierLook WithSkin(std::shared_ptr<const engine::render::Material> source) const;
};

class SoldierModel : public engine::Component {
 public:
  struct Joints {
    engine::Handle<engine::GameObject> hips, torso, head, armRight, armLeft, legRight, legLeft;
  };
  struct Settings {
    Joints joints;
    std::vector<engine::Handle<engine::render::MeshRenderer>> skinParts;
    std::shared_ptr<const engine::render::Material> skinSource;  // what skinParts show now
  };

  SoldierModel();
  explicit SoldierModel(Settings settings);

  // Sets the joints to `pose`.
  void Apply(const SoldierPose& pose);
  const Joints& GetJoints() const { return _joints; }

  void Start() override;
  void LateUpdate() override;

 private:
  // A component of the model's object, held weakly.
  template <class T>
  struct Sibling {
    engine::Handle<T> handle;
    bool held = false;  // one was found; when it is gone, look for a replacement once
  };
  template <class T>
  T* Find(Sibling<T>& sibling) const;
  // The held one, or a replacement for one destroyed since; null when there is none.
  template <class T>
  T* Resolve(Sibling<T>& sibling) const;

  void FollowSkin(const SkinnedMeshRenderer* skinned);

  Sibling<engine::anim::Animator> _animator;
  Sibling<SkinnedMeshRenderer> _skinned;
  Joints _joints;
  std::vector<engine::Handle<engine::render::MeshRenderer>> _skinParts;
  std::shared_ptr<const engine::render::Material> _skinSource;
};

// The parts a template needs after building a model.
struct BuiltSoldierModel {
  SoldierModel* model = nullptr;
  engine::GameObject* rightHand = nullptr;  // where the gun goes
};

// Builds the body under `model` (an object facing +z, feet at its origin) in the idle pose and adds
// SoldierModel to it. The animator and the view are the caller's.
BuiltSoldierModel BuildSoldierModel(engine::GameObject& model, const SoldierLook& look);

// Builds a gun along +z under `gun` and returns its muzzle, a child at the barrel's end.
engine::GameObject& BuildGunModel(engine::GameObject& gun, const SoldierLook& look);
