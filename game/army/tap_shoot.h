#pragma once
// Taps on the screen: a marker shows under the finger for a moment, and one chosen soldier plays
// an extra shot at its current target. A tap deals no damage and leaves the soldier's reload alone.
// Sits on a screen-covering UI element under a UI root.

#include <string>

#include "engine/core/handle.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/ui_root.h"
#include "framework/core/objects_pool.h"
#include "game/army/tap_view.h"
#include "game/army/unit.h"

class TapShoot : public engine::ui::PointerHandler {
 public:
  // Idle markers made when it starts; more are made while taps come faster than they end.
  static constexpr int POOL_SIZE = 3;

  struct Settings {
    engine::Handle<Unit> unit;        // the soldier that fires on a tap; may be empty
    std::string tapMarkerTemplate;    // a template with a TapView (and its RectTransform)
  };

  TapShoot() = default;
  explicit TapShoot(Settings settings) : _unit(std::move(settings.unit)), _tapMarkerTemplate(std::move(settings.tapMarkerTemplate)) {}

  engine::ui::PointerEventMask HandledEvents() const override {
    return engine::ui::PointerEventMask(engine::ui::PointerEventType::DOWN);
  }
  void OnPointerDown(const engine::ui::PointerEventData& data) override;

  std::size_t IdleMarkerCount() const { return _tapsPool.IdleCount(); }
  // The soldier that fires on the next tap; may be empty.
  Unit* GetUnit() const { return _unit.Get(); }
  void SetUnit(engine::Handle<Unit> unit) { _unit = std::move(unit); }

 protected:
  void Start() override;

 private:
  void OnEndShow(TapView* marker) { _tapsPool.Push(marker); }

  engine::Handle<Unit> _unit;
  std::string _tapMarkerTemplate;
  ObjectsPool<TapView> _tapsPool;
  engine::Handle<engine::ui::UiRoot> _root;
};
