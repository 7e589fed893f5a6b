/*
 * Slides the console's panel in and out from the left and keeps its layout and clock current.
 * Position 0 is open and minus the area's width is closed; SetPosition clamps to that range. A
 * press near the panel's right edge starts a drag, and its release starts a slide in ToPosition.
 * Tick follows changes of the area's size and counts the seconds; the component is registered with
 * the Updater while enabled.
 */
#include "framework/debug/debug_view.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/ui/ui_root.h"
#include "framework/core/updater.h"

namespace org::vandrel::framework::test {

namespace {

constexpr engine::Vector2 WIDE_REFERENCE{2000, 1000};
constexpr engine::Vector2 TALL_REFERENCE{1000, 2000};

}  // namespace

void DebugView::Awake() {
  _rt = Owner().GetComponent<engine::ui::RectTransform>();
  if (engine::ui::UiRoot* root = _rt ? _rt->Root() : nullptr) {
    const engine::Vector2 screen = root->ScreenSize();
    root->SetScaleMode(engine::ui::ScaleMode::SCALE_WITH_SCREEN);
    root->SetReferenceResolution(screen.x > screen.y ? WIDE_REFERENCE : TALL_REFERENCE);
    root->SetMatch(0.5f);
    root->SetScaleFactor(1);
  }
}

void DebugView::Start() {
  LayOut();
  SetPosition(-Width());
  SetMainViewShown(false);
  if (Updater* updater = Updater::Instance()) {
    updater->AddDelayedCall(CLOSE_AFTER_LAYOUT, engine::Action::Bind(this, &DebugView::CloseAfterLayout), true);
    updater->AddDelayedCall(CLOCK_START, engine::Action::Bind(this, &DebugView::StartClock), true);
  } else {
    StartClock();
  }
}

void DebugView::OnEnable() {
  if (Updater* updater = Updater::Instance()) updater->Add(this);
}

void DebugView::OnDisable() {
  if (Updater* updater = Updater::Instance()) updater->Remove(this);
}

void DebugView::OnDestroy() {
  if (Updater* updater = Updater::Instance()) {
    updater->RemoveDelayedCall(engine::Action::Bind(this, &DebugView::CloseAfterLayout));
    updater->RemoveDelayedCall(engine::Action::Bind(this, &DebugView::StartClock));
  }
}

float DebugView::Width() const { return _rt ? _rt->ParentRect().width : 0; }

float DebugView::Position() const { return _rt ? _rt->AnchoredPosition().x : 0; }

float DebugView::AreaX(engine::Vector2 pixels) const {
  if (!_rt) return 0;
  // The panel's own rectangle is the area's moved by its position, and the area is what it fills.
  const engine::Vector2 local = _rt->ScreenPointToLocalPoint(pixels);
  // Gives the distance from the area's left edge wherever the panel stands: closed at -1000, a
  // press on that edge is 1000 from the panel's left, and 1000 - 1000 = 0.
  return local.x - _rt->GetRect().x + Position();
}

void DebugView::LayOut() {
  if (!_rt) return;
  const engine::Rect area = _rt->ParentRect();
  const float w = area.width, h = area.height;
  _laidOutFor = {w, h};
  const bool wide = w > h;
  // 2000 by 1000 gives two 1000 by 1000 halves, logs centred at x -500 and tools at 500; 1000 by
  // 2000 puts logs at y 500, above the tools. A square area counts as tall.
  const engine::Vector2 size = wide ? engine::Vector2{w / 2, h} : engine::Vector2{w, h / 2};
  const engine::Vector2 logs = wide ? engine::Vector2{-w / 4, 0} : engine::Vector2{0, h / 4};
  for (engine::ui::RectTransform* part : {_rtLogs.Get(), _rtButtons.Get()}) {
    if (!part) continue;
    part->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    part->SetSizeDelta(size);
    part->SetAnchoredPosition(part == _rtLogs.Get() ? logs : engine::Vector2{-logs.x, -logs.y});
  }
  const float y = _rt->AnchoredPosition().y;
  _rt->SetAnchors({0, 0}, {1, 1});
  _rt->SetSizeDelta({0, 0});
  _rt->SetAnchoredPosition({Position(), y});
}

void DebugView::SetPosition(float x) {
  if (!_rt) return;
  _rt->SetAnchoredPosition({std::clamp(x, -Width(), 0.0f), _rt->AnchoredPosition().y});
}

void DebugView::ToPosition(float x) {
  // Two slides at once would both set the position.
  if (_sliding) StopRoutine(_slide);
  const float from = Position();
  float elapsed = 0;
  SetMainViewShown(true);
  _sliding = true;
  _slide = StartRoutine(engine::MakeRoutine([this, from, x, elapsed](const engine::Time& time) mutable {
    elapsed += time.UnscaledDeltaTime();
    if (elapsed < SLIDE_SECONDS) {
      SetPosition(engine::Lerp(from, x, std::min(elapsed / SLIDE_SECONDS, 1.0f)));
      return engine::Wait::NextFrame();
    }
    SetPosition(x);
    // A target other than 0 is the closed place, so the main view is out of sight and can be
    // switched off.
    if (x != 0) SetMainViewShown(false);
    _sliding = false;
    return engine::Wait::Done();
  }));
}

void DebugView::SetMainViewShown(bool shown) {
  if (engine::GameObject* view = _mainView.Get()) view->SetActive(shown);
}

void DebugView::StartClock() {
  _clockRunning = true;
  _clockStart = GetTime().RealtimeSinceStartup();
}

void DebugView::Tick() {
  if (!_rt) return;
  const engine::Rect area = _rt->ParentRect();
  if (area.width != _laidOutFor.x || area.height != _laidOutFor.y) {
    // A new screen shape: lay out again and keep a closed panel closed.
    const bool open = IsOpen();
    LayOut();
    // LayOut keeps the old offset, so a panel closed at -1000 would stand half open in an area now
    // 2000 wide. A drag or slide under way sets the position itself.
    if (!_isMoving && !_sliding) SetPosition(open ? 0 : -Width());
  }
  if (!_clockRunning) return;
  const double running = GetTime().RealtimeSinceStartup() - _clockStart;
  bool changed = false;
  // After a stall several seconds are caught up here and the label is written once. Minutes run on
  // past an hour: 3725 seconds read 62:05.
  while (running >= _timeSeconds + 1.0) {
    ++_timeSeconds;
    changed = true;
  }
  if (!changed) return;
  if (engine::ui::Text* label = _timeText.Get()) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", _timeSeconds / 60, _timeSeconds % 60);
    label->SetText(text);
  }
}

void DebugView::OnPointerDown(const engine::ui::PointerEventData& data) {
  // Width() + Position() is the panel's right edge: 0 when closed, the full width when open.
  // Presses more than DRAG_EDGE to the left of it do not start a drag.
  if (AreaX(data.position) < Width() + Position() - DRAG_EDGE) return;
  if (_sliding) {
    StopRoutine(_slide);
    _sliding = false;
  }
  _isMoving = true;
  _dragStartPosition = Position();
  _dragStartX = AreaX(data.position);
  _lastMoveX = 0;
}

void DebugView::OnDrag(const engine::ui::PointerEventData& data) {
  if (!_isMoving) return;
  SetMainViewShown(true);
  // From where the press began: the few pixels before a drag is recognised count too.
  const float x = AreaX(data.position);
  SetPosition(_dragStartPosition + x - _dragStartX);
  if (data.delta.x != 0) _lastMoveX = data.delta.x;
}

void DebugView::OnPointerUp(const engine::ui::PointerEventData& /*data*/) {
  if (!_isMoving) return;
  _isMoving = false;
  // The last sideways movement decides, not the distance dragged; a press without any leaves
  // _lastMoveX at 0 and closes the panel.
  ToPosition(_lastMoveX > 0 ? 0 : -Width());
}

}  // namespace org::vandrel::framework::test
