/*
 * Places a UI element from its anchors, pivot, size delta and anchored position, all relative to
 * the parent's rectangle. Sizes are computed on demand by climbing through ParentRect to a UiRoot,
 * while positions are written into the transform by WriteTransform and passed down the tree by
 * ApplyLayoutBelow. The transform may also be moved directly, so each write records what it
 * applied and AnchoredPosition compares against that. Setters must therefore take over such a move
 * before changing the values it is converted with.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_root.h"

namespace engine::ui {

namespace {
bool IsFinite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
Vector2 Multiply(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
Vector2 LerpEach(Vector2 a, Vector2 b, Vector2 t) { return {Lerp(a.x, b.x, t.x), Lerp(a.y, b.y, t.y)}; }
}  // namespace

// Every setter refuses non-finite values: one NaN would spread through the whole tree below.
bool RectTransform::Accepts(const char* method, Vector2 value) const {
  if (IsFinite(value)) return true;
  GetEngine().Log().Error(std::string("RectTransform.") + method + ": non-finite value refused on " + Owner().Path());
  return false;
}

void RectTransform::SetAnchorMin(Vector2 anchor) {
  if (!Accepts("SetAnchorMin", anchor) || anchor == _anchorMin) return;
  // Must come before the new anchor is stored: a direct move of the transform is converted to an
  // anchored position with the anchors in force when it was made.
  TakeOverTransform();
  _anchorMin = anchor;
  Relayout(true);
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
  if (!Accepts("SetAnchorMax", anchor) || anchor == _anchorMax) return;
  TakeOverTransform();
  _anchorMax = anchor;
  Relayout(true);
}

void RectTransform::SetAnchors(Vector2 anchorMin, Vector2 anchorMax) {
  if (!Accepts("SetAnchors", anchorMin)) return;
  if (!Accepts("SetAnchors", anchorMax)) return;
  if (anchorMin == _anchorMin && anchorMax == _anchorMax) return;
  TakeOverTransform();
  _anchorMin = anchorMin;
  _anchorMax = anchorMax;
  Relayout(true);
}

void RectTransform::SetPivot(Vector2 pivot) {
  if (!Accepts("SetPivot", pivot) || pivot == _pivot) return;
  TakeOverTransform();
  _pivot = pivot;
  Relayout(true);
}

Vector2 RectTransform::AnchoredPosition() const {
  // Before the first layout the transform holds nothing from here, so the stored value stands.
  if (!_applied) return _anchoredPosition;
  const Vector3 local = GetTransform().LocalPosition();
  if (local.x == _appliedLocal.x && local.y == _appliedLocal.y) return _anchoredPosition;
  // Written straight to the transform: the anchored position is what puts the pivot there in the
  // parent as it was then, or in the new parent when a reparenting that kept the world position
  // moved it.
  const Rect parent = _appliedUnder.Get() == Owner().Parent() ? _appliedIn : ParentRect();
  // Resolving an anchored position of zero gives the anchor reference point. In a parent spanning
  // x -100 to 100 with both anchors at 0, that is -100, so a local x of 30 means an anchored x of
  // 130.
  return Vector2{local.x, local.y} - ResolveLocalPosition(parent, {0, 0});
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
  // Compared with the position in effect, not the stored one, so setting the old value again after
  // a direct move still puts the element back.
  if (!Accepts("SetAnchoredPosition", position) || position == AnchoredPosition()) return;
  _anchoredPosition = position;
  Relayout(false);  // the rectangle itself is unchanged: the elements below stay where they are
}

void RectTransform::SetSizeDelta(Vector2 size) {
  if (!Accepts("SetSizeDelta", size) || size == _sizeDelta) return;
  TakeOverTransform();
  _sizeDelta = size;
  Relayout(true);
}

Vector2 RectTransform::Size() const {
  const Rect rect = GetRect();
  return {rect.width, rect.height};
}

void RectTransform::SetSize(Vector2 size) {
  const Rect parent = ParentRect();
  // Inverts the size formula of GetRect: in a parent 400 wide with anchors 0 to 0.5, a width of
  // 300 needs a delta of 100. The delta is what is kept, so the size follows later changes of the
  // parent.
  SetSizeDelta(size - Multiply({parent.width, parent.height}, _anchorMax - _anchorMin));
}

void RectTransform::Relink() const {
  GameObject* parent = Owner().Parent();
  UiRoot* ownRoot = Owner().GetComponent<UiRoot>();
  UiRoot* parentRoot = parent ? parent->GetComponent<UiRoot>() : nullptr;
  // A UiRoot on the parent takes precedence over a rectangle there.
  RectTransform* parentRect = parent && !parentRoot ? parent->GetComponent<RectTransform>() : nullptr;
  _link = {.parent = parent,
           .ownRoot = ownRoot,
           .parentRoot = parentRoot,
           .parentRect = parentRect,
           .found = true,
           .hasOwnRoot = ownRoot != nullptr,
           .hasParentRoot = parentRoot != nullptr,
           .hasParentRect = parentRect != nullptr};
}

const RectTransform::ParentLink& RectTransform::Link() const {
  // The flags tell a component that was never there from one destroyed since, as both handles read
  // null. A component added to the same parent later is not noticed here; it takes a Relink.
  const bool stale = !_link.found || _link.parent.Get() != Owner().Parent() || (_link.hasOwnRoot && !_link.ownRoot) ||
                     (_link.hasParentRoot && !_link.parentRoot) || (_link.hasParentRect && !_link.parentRect);
  if (stale) Relink();
  return _link;
}

bool RectTransform::IsRootObject() const { return Link().ownRoot.Get() != nullptr; }

Rect RectTransform::GetRect() const {
  if (const UiRoot* root = Link().ownRoot.Get()) return root->RootRect();
  const Rect parent = ParentRect();
  const Vector2 size = Multiply({parent.width, parent.height}, _anchorMax - _anchorMin) + _sizeDelta;
  // The pivot is the origin of the element's own space: size 200 by 100 with pivot (0.5, 1) gives
  // a lower-left corner of (-100, -100).
  return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::ResolveLocalPosition(Rect parent, Vector2 anchoredPosition) const {
  // The pivot picks the point between the anchors: with anchors 0 and 1 and pivot 0.25, it lies a
  // quarter of the way across the parent.
  const Vector2 reference = LerpEach(_anchorMin, _anchorMax, _pivot);
  return Vector2{parent.x, parent.y} + Multiply({parent.width, parent.height}, reference) + anchoredPosition;
}

Rect RectTransform::RectInParent() const {
  const Rect rect = GetRect();
  if (IsRootObject()) return rect;
  const Vector2 local = ResolveLocalPosition(ParentRect(), AnchoredPosition());
  return {local.x + rect.x, local.y + rect.y, rect.width, rect.height};
}

Rect RectTransform::ScreenRect() const {
  const Rect rect = GetRect();
  const Transform& transform = GetTransform();
  // All four corners are needed because under rotation any of them can be the extreme one; the
  // result is the upright box around them.
  const Vector3 corners[4] = {transform.TransformPoint({rect.x, rect.y, 0}),
                              transform.TransformPoint({rect.XMax(), rect.y, 0}),
                              transform.TransformPoint({rect.x, rect.YMax(), 0}),
                              transform.TransformPoint({rect.XMax(), rect.YMax(), 0})};
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const Vector3& corner : corners) {
    minX = std::min(minX, corner.x);
    maxX = std::max(maxX, corner.x);
    minY = std::min(minY, corner.y);
    maxY = std::max(maxY, corner.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

bool RectTransform::ContainsScreenPoint(Vector2 pixels) const { return ScreenRect().Contains(pixels); }

Vector2 RectTransform::ScreenPointToLocalPoint(Vector2 pixels) const {
  const Vector3 local = GetTransform().InverseTransformPoint({pixels.x, pixels.y, 0});
  return {local.x, local.y};
}

Vector2 RectTransform::LocalPointToScreenPoint(Vector2 local) const {
  const Vector3 world = GetTransform().TransformPoint({local.x, local.y, 0});
  return {world.x, world.y};
}

Rect RectTransform::ParentRect() const {
  const ParentLink& link = Link();
  if (const UiRoot* root = link.parentRoot.Get()) return root->RootRect();
  if (const RectTransform* rect = link.parentRect.Get()) return rect->GetRect();
  // Only the direct parent is consulted. Without a rectangle there, anchors add nothing: the size
  // is the size delta and the anchored position is the local position.
  return {};
}

UiRoot* RectTransform::Root() const { return Owner().GetComponentInParent<UiRoot>(true); }

void RectTransform::TakeOverTransform() { _anchoredPosition = AnchoredPosition(); }

void RectTransform::WriteTransform() {
  if (IsRootObject()) return;  // the root places itself
  Transform& transform = GetTransform();
  const Rect parent = ParentRect();
  const Vector2 local = ResolveLocalPosition(parent, _anchoredPosition);
  // Depth is kept, as layout decides only x and y.
  transform.SetLocalPosition({local.x, local.y, transform.LocalPosition().z});
  _appliedLocal = local;
  if (_appliedUnder.Get() != Owner().Parent()) _appliedUnder = Owner().Parent();
  // The parent's rectangle is recorded too, so a later direct move is converted with the one it
  // was made in, even if the parent has since been resized.
  _appliedIn = parent;
  _applied = true;
  ++_layoutCount;
}

void RectTransform::Relayout(bool rectChanged) {
  WriteTransform();
  if (!_linkedBelow) {
    // Set up before it woke (an inactive object): the elements below still see the parent it made.
    _linkedBelow = true;
    ApplyLayoutBelow(Owner(), true);
  } else if (rectChanged) {
    ApplyLayoutBelow(Owner());
  }
}

void RectTransform::LayOut(bool relink) {
  if (relink) {
    Relink();
    _linkedBelow = true;
  }
  // Order matters: a direct move is taken over before WriteTransform overwrites it, and the
  // elements below come last because they read this rectangle.
  TakeOverTransform();
  WriteTransform();
  ApplyLayoutBelow(Owner(), relink);
}

void RectTransform::ApplyLayout() { LayOut(true); }

void RectTransform::ApplyLayoutBelow(GameObject& object, bool relink) {
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    GameObject& child = object.Child(i);
    if (auto* root = child.GetComponent<UiRoot>()) {
      root->ApplyLayout();
    } else if (auto* rect = child.GetComponent<RectTransform>()) {
      rect->LayOut(relink);
    } else {
      // An object with neither component is passed through to reach the elements below it.
      ApplyLayoutBelow(child, relink);
    }
  }
}

void RectTransform::OnDestroy() {
  // The elements below fall back to whatever layout their parent has left.
  if (!Owner().IsDestroyRequested()) ApplyLayoutBelow(Owner(), true);
}

}  // namespace engine::ui
