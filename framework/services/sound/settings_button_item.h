#pragma once
// One toggle of the settings panel, on a button: its click flips the sound or music switch of the
// SoundsController or the vibration switch of ServiceSettings, and it shows `enabledGO` while the
// switch is on and `disabledGO` while it is off. Without a SoundsController it changes nothing.

#include <cstdint>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class GameObject;
}

namespace org::vandrel::framework::template_::game::menus {

class SettingsButtonItem : public engine::Component {
 public:
  enum class Type : std::int32_t { SOUND = 0, MUSIC = 1, VIBRATION = 2 };

  struct Def {
    Type type = Type::SOUND;
    engine::Handle<engine::GameObject> enabledGO;
    engine::Handle<engine::GameObject> disabledGO;
  };

  SettingsButtonItem() = default;
  explicit SettingsButtonItem(Def def)
      : _type(def.type), _enabledGO(std::move(def.enabledGO)), _disabledGO(std::move(def.disabledGO)) {}

  void OnClick();

  void Start() override;
  void OnEnable() override;

 private:
  void Refresh();

  Type _type = Type::SOUND;
  engine::Handle<engine::GameObject> _enabledGO;
  engine::Handle<engine::GameObject> _disabledGO;
  bool _started = false;
};

}  // namespace org::vandrel::framework::template_::game::menus
