#pragma once
// Layout rectangle of a UI element, placed relative to its parent's rectangle by anchors, pivot,
// anchored position and size. UI units; the UI root scales them to pixels.
//
// The anchored position decides the object's transform local position. A setter that changes a
// value lays out at once what depends on it: its own transform, and the elements below it when
// its rectangle changed; setting a value it already holds does nothing. What no setter sees (the
// screen, the root's scale, objects entering, leaving or moving within a tree) the root's pass
// catches once a frame. A local position written straight to the transform is taken over into the
// anchored position against the parent's rectangle as it was when written, so either way stays
// valid. Moving an element to another parent keeps its anchored position, unless the move kept its
// world position. Scale and rotation are the transform's own: layout does not depend on them.

#include <cstddef>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class UiRoot;

class RectTransform : public Component {
 public:
  Vector2 AnchorMin() const { return _anchorMin; }
  void SetAnchorMin(Vector2 anchor);
  Vector2 AnchorMax() const { return _anchorMax; }
  void SetAnchorMax(Vector2 anchor);
  // Both anchors at once; each is a fraction of the parent's rectangle (0 left / bottom, 1 right / top).
  void SetAnchors(Vector2 anchorMin, Vector2 anchorMax);
  Vector2 Pivot() const { return _pivot; }
  void SetPivot(Vector2 pivot);
  // Position of the pivot relative to the anchors' reference point.
  Vector2 AnchoredPosition() const;
  void SetAnchoredPosition(Vector2 position);
  // Size beyond the distance between the anchors (the plain size when the anchors meet).
  Vector2 SizeDelta() const { return _sizeDelta; }
  void SetSizeDelta(Vector2 size);
  // The resolved width and height; setting it keeps the anchors and changes the size delta.
  Vector2 Size() const;
  void SetSize(Vector2 size);

  // The rectangle in its own space: the pivot is the origin (x, y is the lower-left corner).
  Rect GetRect() const;
  // The rectangle in the parent's space (the parent's pivot is the origin), before this object's
  // own scale and rotation.
  Rect RectInParent() const;
  // Where the rectangle lies on screen, in pixels (lower-left origin): the bounds of its corners
  // through the transforms, so scaled or rotated elements are covered.
  Rect ScreenRect() const;
  bool ContainsScreenPoint(Vector2 pixels) const;
  // A screen point in this rectangle's own space (pivot origin, UI units), and back.
  Vector2 ScreenPointToLocalPoint(Vector2 pixels) const;
  Vector2 LocalPointToScreenPoint(Vector2 local) const;

  // The rectangle this one is laid out in: the parent's rectangle, the whole screen under a root
  // object, or an empty rectangle at the parent's origin when the parent has no layout.
  Rect ParentRect() const;
  // The enclosing UI root, itself or up the parents; null outside any UI tree.
  UiRoot* Root() const;

  // Lays out this element and the elements below it again, each looking its parent up afresh.
  void ApplyLayout();
  // Lays out every element below `object`; with `relink` each looks its parent up afresh (for when
  // layout components came or went).
  static void ApplyLayoutBelow(GameObject& object, bool relink = false);

  // How many times this element has written its place: lets tests and profiles see that a tree
  // nobody touched is left alone.
  std::size_t LayoutCount() const { return _layoutCount; }

  void Awake() override {
    if (!_applied) ApplyLayout();
  }
  void OnDestroy() override;

 private:
  // Where this rectangle comes from, found once per parent instead of at every query: the root on
  // this object, else the parent's root or rectangle. A link to a component since destroyed is
  // looked up again.
  struct ParentLink {
    Handle<GameObject> parent;
    Handle<UiRoot> ownRoot, parentRoot;
    Handle<RectTransform> parentRect;
    bool found = false, hasOwnRoot = false, hasParentRoot = false, hasParentRect = false;
  };
  const ParentLink& Link() const;
  void Relink() const;
  // Where the pivot goes in `parent` for the given anchored position.
  Vector2 ResolveLocalPosition(Rect parent, Vector2 anchoredPosition) const;
  bool IsRootObject() const;
  bool Accepts(const char* method, Vector2 value) const;
  // Folds a direct write of the transform into the anchored position.
  void TakeOverTransform();
  void WriteTransform();
  // The setters' common end: writes this element's transform and, when its rectangle changed,
  // lays out the elements below it.
  void Relayout(bool rectChanged);
  // Something above changed: takes over, rewrites, and goes on below.
  void LayOut(bool relink);

  Vector2 _anchorMin{0.5f, 0.5f};
  Vector2 _anchorMax{0.5f, 0.5f};
  Vector2 _pivot{0.5f, 0.5f};
  Vector2 _anchoredPosition;
  Vector2 _sizeDelta{100, 100};
  mutable ParentLink _link;
  // The local position last written to the transform; a difference is a direct write to take over.
  Vector2 _appliedLocal;
  // The parent and its rectangle at that write: a direct write since then was made against them.
  Handle<GameObject> _appliedUnder;
  Rect _appliedIn;
  bool _applied = false;
  // Whether the elements below have looked this rectangle up since it came.
  bool _linkedBelow = false;
  std::size_t _layoutCount = 0;
};

}  // namespace engine::ui
