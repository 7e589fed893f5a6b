#pragma once
// One extra soldier that joins once the player reaches a given level. Until then the soldier is
// hidden and two labels show the level needed; once shown it stays for good.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/text.h"
#include "game/model/user_data_controller.h"

class UserUnitSpawner : public engine::Component {
 public:
  struct Settings {
    engine::Handle<engine::GameObject> unit;             // the extra soldier
    engine::Handle<engine::ui::Text> levelNumberText;    // shows the unlocking level
    engine::Handle<engine::ui::Text> levelText;          // the caption beside the number
    int level = 0;                                       // player level from which the soldier shows
  };

  UserUnitSpawner() = default;
  explicit UserUnitSpawner(Settings settings) : _settings(std::move(settings)) {}

  // Shows the soldier (and hides the labels) once the player's level has reached the authored one.
  void Refresh();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnUpdateUser(const org::vandrel::pellmoor::models::UserData& data,
                    org::vandrel::pellmoor::controllers::UpdateUserType kind);
  engine::Callback<void(const org::vandrel::pellmoor::models::UserData&, org::vandrel::pellmoor::controllers::UpdateUserType)>
  Listener();
  void Unsubscribe();

  Settings _settings;
  bool _subscribed = false;
};
