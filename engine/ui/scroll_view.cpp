/*
 * Keeps a content rectangle within a viewport and converts its place to and from a 0..1 position
 * per axis. Drags, SetNormalizedPosition() and the per-frame LateUpdate() meet in MoveContent(),
 * which clamps the wanted anchored position, writes it when it differs and then calls
 * ReportIfMoved(). That compares the place with the last reported one, so moves made elsewhere
 * raise the event too.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

namespace {
// The shift along one axis that brings the content within the view.
float OffsetIntoView(float viewMin, float viewSize, float contentMin, float contentSize, float pivot) {
  // Content that fits has its spare room split by the pivot: view 0..100, content 40 wide starting
  // at 10 and pivot 0.5 give 0 + 60 * 0.5 - 10 = 20, which puts it at 30.
  if (contentSize <= viewSize) return viewMin + (viewSize - contentSize) * pivot - contentMin;
  // Larger content can leave a gap at one edge at most. For view 0..100 and content 300 wide, a
  // start at 20 gives -20, and a start at -250 (end at 50) gives 50.
  if (contentMin > viewMin) return viewMin - contentMin;
  const float contentMax = contentMin + contentSize;
  const float viewMax = viewMin + viewSize;
  if (contentMax < viewMax) return viewMax - contentMax;
  return 0;
}

float NormalizedAlong(float viewMin, float viewSize, float contentMin, float contentSize) {
  const float range = contentSize - viewSize;
  if (range <= 0) return 0;
  // View 0..100 with content 300 wide starting at -50 gives 50 / 200 = 0.25. The result is not
  // clamped.
  return (viewMin - contentMin) / range;
}
}  // namespace

RectTransform* ScrollView::Viewport() const {
  if (RectTransform* viewport = _viewport.Get()) return viewport;
  return Owner().GetComponent<RectTransform>();
}

void ScrollView::SetContent(RectTransform* content) {
  _content = content;
  // The next look takes the new content's place as the baseline, and a drag measured from the old
  // content's start must not go on.
  _hasReported = false;
  _dragging = false;
}

Rect ScrollView::ContentBounds() const {
  RectTransform* viewport = Viewport();
  RectTransform* content = Content();
  const Rect rect = content->GetRect();
  const Transform& from = content->GetTransform();
  const Transform& to = viewport->GetTransform();
  // Callers check both rectangles for null first. A negative scale can swap the two corners, hence
  // min and abs below.
  const Vector3 low = to.InverseTransformPoint(from.TransformPoint({rect.x, rect.y, 0}));
  const Vector3 high = to.InverseTransformPoint(from.TransformPoint({rect.XMax(), rect.YMax(), 0}));
  return {std::min(low.x, high.x), std::min(low.y, high.y), std::abs(high.x - low.x), std::abs(high.y - low.y)};
}

Vector2 ScrollView::NormalizedPosition() const {
  if (!Content() || !Viewport()) return {};
  const Rect view = Viewport()->GetRect();
  const Rect content = ContentBounds();
  return {NormalizedAlong(view.x, view.width, content.x, content.width),
          NormalizedAlong(view.y, view.height, content.y, content.height)};
}

void ScrollView::SetNormalizedPosition(Vector2 position) {
  RectTransform* content = Content();
  if (!content || !Viewport()) return;
  const Rect view = Viewport()->GetRect();
  const Rect bounds = ContentBounds();
  Vector2 shift;
  // NormalizedAlong() solved for the content's start: view 0..100, content 300 wide at 0 and
  // position 0.25 shift by -50. An axis that fits is left to MoveContent().
  if (bounds.width > view.width) shift.x = view.x - Clamp01(position.x) * (bounds.width - view.width) - bounds.x;
  if (bounds.height > view.height) shift.y = view.y - Clamp01(position.y) * (bounds.height - view.height) - bounds.y;
  MoveContent(content->AnchoredPosition() + shift);
}

void ScrollView::MoveContent(Vector2 anchoredPosition) {
  RectTransform* content = Content();
  RectTransform* viewport = Viewport();
  if (!content || !viewport) return;
  const Vector2 current = content->AnchoredPosition();
  const Rect view = viewport->GetRect();
  Rect bounds = ContentBounds();
  // Works out the bounds at the target beforehand, so the content is written once, already
  // clamped.
  bounds.x += anchoredPosition.x - current.x;
  bounds.y += anchoredPosition.y - current.y;
  const Vector2 pivot = content->Pivot();
  if (_horizontal) anchoredPosition.x += OffsetIntoView(view.x, view.width, bounds.x, bounds.width, pivot.x);
  if (_vertical) anchoredPosition.y += OffsetIntoView(view.y, view.height, bounds.y, bounds.height, pivot.y);
  if (!(anchoredPosition == current)) content->SetAnchoredPosition(anchoredPosition);
  ReportIfMoved();
}

void ScrollView::ReportIfMoved() {
  const Vector2 position = Content()->AnchoredPosition();
  if (!_hasReported) {
    // The first look only records where the content starts.
    _hasReported = true;
    _reportedPosition = position;
    return;
  }
  if (position == _reportedPosition) return;
  // Stored before raising, so a handler that moves the content again is compared with this
  // position.
  _reportedPosition = position;
  _onValueChanged.Raise(NormalizedPosition());
}

void ScrollView::OnBeginDrag(const PointerEventData& data) {
  RectTransform* content = Content();
  RectTransform* viewport = Viewport();
  if (!content || !viewport) return;
  // Without a baseline the drag's first move would only be recorded, not reported.
  if (!_hasReported) ReportIfMoved();
  _dragging = true;
  _pointerStartLocal = viewport->ScreenPointToLocalPoint(data.position);
  _contentStartPosition = content->AnchoredPosition();
}

void ScrollView::OnDrag(const PointerEventData& data) {
  RectTransform* content = Content();
  RectTransform* viewport = Viewport();
  if (!_dragging || !content || !viewport) return;
  // Measured from the drag's start, so clamping at an edge builds up no error. The viewport's
  // space is used because it stays put while the content moves.
  const Vector2 moved = viewport->ScreenPointToLocalPoint(data.position) - _pointerStartLocal;
  Vector2 target = content->AnchoredPosition();
  if (_horizontal) target.x = _contentStartPosition.x + moved.x;
  if (_vertical) target.y = _contentStartPosition.y + moved.y;
  MoveContent(target);
}

void ScrollView::OnEndDrag(const PointerEventData&) { _dragging = false; }

void ScrollView::LateUpdate() {
  if (RectTransform* content = Content()) MoveContent(content->AnchoredPosition());
}

}  // namespace engine::ui
