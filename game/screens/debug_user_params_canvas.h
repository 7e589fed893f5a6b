#pragma once
// A small overlay that sits on a soldier and shows its current damage and reload, refreshed every
// half second of game time. Put it on a child of the soldier at the height the labels should stand;
// half a second after it starts it leaves the soldier where it stands, so it no longer follows or
// turns with it. Its labels lie on a screen rectangle that it keeps over its own point in the world
// as the main camera sees it.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/army/unit.h"

namespace org::vandrel::pellmoor::menus {

class DebugUserParamsCanvas : public engine::Component {
 public:
  static constexpr float REFRESH_TIME = 0.5f;
  static constexpr float DETACH_TIME = 0.5f;

  struct Def {
    engine::Handle<engine::ui::Text> damageText;
    engine::Handle<engine::ui::Text> reloadText;
    // Anchored at its point on screen; a child of a full-screen UI rectangle. May be null.
    engine::Handle<engine::ui::RectTransform> panel;
  };

  DebugUserParamsCanvas() = default;
  explicit DebugUserParamsCanvas(Def def);

  // The soldier found among the parents when it started; null once it is gone.
  Unit* GetUnit() const { return _unit.Get(); }

  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void Refresh();
  void Detach();

  engine::Handle<engine::ui::Text> _damageText;
  engine::Handle<engine::ui::Text> _reloadText;
  engine::Handle<engine::ui::RectTransform> _panel;
  engine::Handle<Unit> _unit;
};

}  // namespace org::vandrel::pellmoor::menus
