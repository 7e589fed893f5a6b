#pragma once
// Fits an interface rectangle to the screen's safe area, less the room the banner ad takes at the
// top or bottom, by setting its anchors as shares of the screen: put it on a full-screen child of a
// UI root and lay the interface out inside it. It applies the safe area at its first frame,
// whenever the screen's safe area changes (a turn of the phone, a resized window) and at every
// banner change (load, show, hide, move).

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/ui/rect_transform.h"

namespace org::vandrel::framework::scene {

class SafeArea : public engine::Component {
 public:
  struct Def {
    bool needIgnoreX = false;  // the safe area's left edge counts as 0
    bool needIgnoreY = false;  // its bottom edge counts as 0
  };

  SafeArea() = default;
  explicit SafeArea(Def def) : _needIgnoreX(def.needIgnoreX), _needIgnoreY(def.needIgnoreY) {}

  // The last rectangle applied by any SafeArea in this run, in screen pixels (lower-left origin),
  // the banner's room taken off; all zeros before the first.
  static engine::Rect Rect();

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void RefreshSafeArea();
  void OnRefreshBanner();
  void ApplySafeArea(engine::Rect r);

  bool _needIgnoreX = false;
  bool _needIgnoreY = false;
  engine::Handle<engine::ui::RectTransform> _rt;
  engine::Rect _lastSafeArea;
  bool _subscribed = false;
};

}  // namespace org::vandrel::framework::scene
