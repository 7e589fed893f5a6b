#pragma once
// A window onto a larger content rectangle that the pointer drags. The content stays within the
// viewport's bounds: it cannot be dragged past its edges, and content smaller than the viewport
// is held where its pivot puts it. The content is expected to be a child of the viewport (or to
// share its scale).

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

class ScrollView : public PointerHandler {
 public:
  PointerEventMask HandledEvents() const override {
    return PointerEventMask(PointerEventType::BEGIN_DRAG, PointerEventType::DRAG, PointerEventType::END_DRAG);
  }

  // The visible window; the scroll view's own rectangle when none is set. May be null.
  RectTransform* Viewport() const;
  void SetViewport(RectTransform* viewport) { _viewport = viewport; }
  // The rectangle that moves; nothing scrolls without one. May be null.
  RectTransform* Content() const { return _content.Get(); }
  void SetContent(RectTransform* content);
  bool Horizontal() const { return _horizontal; }
  void SetHorizontal(bool horizontal) { _horizontal = horizontal; }
  bool Vertical() const { return _vertical; }
  void SetVertical(bool vertical) { _vertical = vertical; }
  bool IsDragging() const { return _dragging; }

  // Per axis 0..1: x 0 shows the content's left edge, 1 its right edge; y 0 shows its bottom, 1
  // its top. 0 on an axis where the content fits in the viewport.
  Vector2 NormalizedPosition() const;
  void SetNormalizedPosition(Vector2 position);
  // Raised with the normalized position whenever the content moves.
  Sink<Vector2> OnValueChanged() { return _onValueChanged.AsSink(); }

  void OnBeginDrag(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;
  void OnEndDrag(const PointerEventData& data) override;

  // Keeps the content in bounds after size changes and reports moves made by others.
  void LateUpdate() override;
  void OnDisable() override { _dragging = false; }

 private:
  // The content's rectangle in the viewport's space.
  Rect ContentBounds() const;
  // Moves the content to `anchoredPosition` brought within bounds, then reports the move.
  void MoveContent(Vector2 anchoredPosition);
  void ReportIfMoved();

  Handle<RectTransform> _viewport;
  Handle<RectTransform> _content;
  bool _horizontal = true;
  bool _vertical = true;
  bool _dragging = false;
  Vector2 _pointerStartLocal;
  Vector2 _contentStartPosition;
  Vector2 _reportedPosition;
  bool _hasReported = false;
  Event<Vector2> _onValueChanged;
};

}  // namespace engine::ui
