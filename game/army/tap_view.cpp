#include "game/army/tap_view.h"

#include "engine/core/game_object.h"
#include "framework/core/log.h"
#include "framework/core/updater.h"

using org::vandrel::framework::Log;
using org::vandrel::framework::Updater;

void TapView::Awake() { _rt = Owner().GetComponent<engine::ui::RectTransform>(); }

void TapView::Show(engine::Vector2 pos, EndShowCallback callback) {
  if (_rt) _rt->SetAnchoredPosition(pos);
  _endShowCallback = std::move(callback);
  Updater* updater = Updater::Instance();
  if (!updater) {
    // Nothing would ever end the show: end it now, so the marker is not lost to its pool.
    Log::E("TapView.Show", "no Updater in this run");
    EndShow();
    return;
  }
  updater->AddDelayedCall(SHOW_TIME, engine::Action::Bind(this, &TapView::EndShow), false);
}

void TapView::EndShow() {
  if (!_endShowCallback) return;
  // Taken out first: the callback may show this marker again with a new one.
  EndShowCallback callback = std::move(_endShowCallback);
  _endShowCallback = nullptr;
  callback(this);
}

void TapView::OnDestroy() {
  if (Updater* updater = Updater::Instance()) updater->RemoveDelayedCall(engine::Action::Bind(this, &TapView::EndShow));
}
