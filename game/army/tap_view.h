#pragma once
// The marker shown under the finger at a tap, for SHOW_TIME seconds of scaled time; then it hands
// itself back through the callback it was shown with. Needs the frame-loop dispatcher.

#include "engine/core/callback.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/ui/rect_transform.h"

class TapView : public engine::Component {
 public:
  static constexpr float SHOW_TIME = 0.2f;

  using EndShowCallback = engine::Callback<void(TapView*)>;

  // Puts the marker at `pos` (its anchored position, UI units) and calls `callback` with it when
  // the show is over.
  void Show(engine::Vector2 pos, EndShowCallback callback);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void EndShow();

  engine::Handle<engine::ui::RectTransform> _rt;
  EndShowCallback _endShowCallback;
};
