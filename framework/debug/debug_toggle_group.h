#pragma once
// The console's tool pages chosen by toggles, paired by index: page i shows exactly while toggle i
// is on. Turning one toggle on turns the others off, so one page shows at a time.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/toggle.h"

namespace org::vandrel::framework::test {

class DebugToggleGroup final : public engine::Component {
 public:
  struct Def {
    std::vector<engine::ui::Toggle*> toggles;
    std::vector<engine::GameObject*> panels;
  };

  explicit DebugToggleGroup(Def def);

  // Bound to every toggle's change.
  void OnChangeToggle();

  void Awake() override;
  void Start() override { OnChangeToggle(); }

 private:
  void OnToggleChanged(bool isOn);

  std::vector<engine::Handle<engine::ui::Toggle>> _toggles;
  std::vector<engine::Handle<engine::GameObject>> _panels;
  // Each toggle's state when last answered: the one that was off and is on now is the newcomer.
  std::vector<bool> _wasOn;
  bool _exclusive = false;  // turning the others off: their changes are not answered one by one
};

}  // namespace org::vandrel::framework::test
