/*
 * Makes soldiers from the registered templates and gives a test direct access to their parts. The
 * constructor registers the templates and keeps the resulting list; `Soldier` then instantiates
 * one tier, places it and looks up each part in the new hierarchy. A problem on the way is
 * recorded as a test failure without stopping the test.
 */
#pragma once
// The army fixture with the shipped soldier templates registered, and the parts of a soldier's
// presentation found in an instance.

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "game/army/army_templates.h"
#include "game/army/tests/army_fixture.h"
#include "game/army/unit_view.h"
#include "game/army/weapon.h"

namespace army_testing {

// Borrowed pointers into one instance; they all stay null when no soldier could be made.
struct SoldierParts {
  engine::GameObject* root = nullptr;
  UserUnit* unit = nullptr;
  engine::GameObject* model = nullptr;
  UnitView* view = nullptr;
  engine::anim::Animator* animator = nullptr;
  Weapon* weapon = nullptr;
};

class PresentationFixture : public ArmyFixture {
 protected:
  PresentationFixture() {
    engine::Result<ArmyTemplates> registered = RegisterArmyTemplates(engine);
    EXPECT_TRUE(registered.Ok()) << registered.Error();
    if (registered) templates = *registered;
  }

  // A soldier of the tier at `position`; every part is checked to be there.
  SoldierParts Soldier(std::size_t tier = 0, engine::Vector3 position = {}) {
    SoldierParts parts;
    // ADD_FAILURE does not end the test, so the caller gets null parts back and has to check
    // before using them.
    if (tier >= templates.SoldierTemplates.size()) {
      ADD_FAILURE() << "no tier " << tier;
      return parts;
    }
    parts.root = engine.GetTemplates().Instantiate(templates.SoldierTemplates[tier]);
    if (!parts.root) {
      ADD_FAILURE() << "no soldier made";
      return parts;
    }
    parts.root->GetTransform().SetPosition(position);
    parts.unit = parts.root->GetComponent<UserUnit>();
    parts.model = parts.root->FindChild("Model");
    parts.view = parts.root->GetComponentInChildren<UnitView>();
    parts.animator = parts.root->GetComponentInChildren<engine::anim::Animator>();
    parts.weapon = parts.root->GetComponentInChildren<Weapon>();
    EXPECT_TRUE(parts.unit && parts.model && parts.view && parts.animator && parts.weapon);
    return parts;
  }

  // Dereferences the animator, so it needs a soldier whose parts were found.
  static std::string StateOf(const SoldierParts& soldier) { return soldier.animator->GetCurrentStateInfo().name; }

  ArmyTemplates templates;
};

}  // namespace army_testing
