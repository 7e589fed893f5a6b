#pragma once
// Opens the "While you were away" menu when a credit waits and the playing screen (MainMenu)
// shows, so it never covers the win or level-up menu; a credit that arrives meanwhile waits for
// MainMenu. One per game scene, beside its menus controller.

#include "engine/core/component.h"

namespace org::vandrel::corvath {

class OfflineMenuOpener final : public engine::Component {
 public:
  void Update() override;
};

}  // namespace org::vandrel::corvath
