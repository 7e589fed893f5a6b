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
  if (!Accepts("SetAnchorMin", anchor)) return;
  TakeOverTransform();
  _anchorMin = anchor;
  Relayout();
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
  if (!Accepts("SetAnchorMax", anchor)) return;
  TakeOverTransform();
  _anchorMax = anchor;
  Relayout();
}

void RectTransform::SetAnchors(Vector2 anchorMin, Vector2 anchorMax) {
  if (!Accepts("SetAnchors", anchorMin)) return;
  if (!Accepts("SetAnchors", anchorMax)) return;
  TakeOverTransform();
  _anchorMin = anchorMin;
  _anchorMax = anchorMax;
  Relayout();
}

void RectTransform::SetPivot(Vector2 pivot) {
  if (!Accepts("SetPivot", pivot)) return;
  TakeOverTransform();
  _pivot = pivot;
  Relayout();
}

Vector2 RectTransform::AnchoredPosition() const {
  if (!_applied) return _anchoredPosition;
  const Vector3 local = GetTransform().LocalPosition();
  if (local.x == _appliedLocal.x && local.y == _appliedLocal.y) return _anchoredPosition;
  // Written straight to the transform (or moved by a reparenting that kept the world position):
  // the anchored position is what puts the pivot there in the current parent.
  return Vector2{local.x, local.y} - ResolveLocalPosition({0, 0});
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
  if (!Accepts("SetAnchoredPosition", position)) return;
  _anchoredPosition = position;
  Relayout();
}

void RectTransform::SetSizeDelta(Vector2 size) {
  if (!Accepts("SetSizeDelta", size)) return;
  TakeOverTransform();
  _sizeDelta = size;
  Relayout();
}

Vector2 RectTransform::Size() const {
  const Rect rect = GetRect();
  return {rect.width, rect.height};
}

void RectTransform::SetSize(Vector2 size) {
  const Rect parent = ParentRect();
  SetSizeDelta(size - Multiply({parent.width, parent.height}, _anchorMax - _anchorMin));
}

bool RectTransform::IsRootObject() const { return Owner().GetComponent<UiRoot>() != nullptr; }

Rect RectTransform::GetRect() const {
  if (auto* root = Owner().GetComponent<UiRoot>()) return root->RootRect();
  const Rect parent = ParentRect();
  const Vector2 size = Multiply({parent.width, parent.height}, _anchorMax - _anchorMin) + _sizeDelta;
  return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::ResolveLocalPosition(Vector2 anchoredPosition) const {
  const Rect parent = ParentRect();
  const Vector2 reference = LerpEach(_anchorMin, _anchorMax, _pivot);
  return Vector2{parent.x, parent.y} + Multiply({parent.width, parent.height}, reference) + anchoredPosition;
}

Rect RectTransform::RectInParent() const {
  const Rect rect = GetRect();
  if (IsRootObject()) return rect;
  const Vector2 local = ResolveLocalPosition(AnchoredPosition());
  return {local.x + rect.x, local.y + rect.y, rect.width, rect.height};
}

Rect RectTransform::ScreenRect() const {
  const Rect rect = GetRect();
  const Transform& transform = GetTransform();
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
  GameObject* parent = Owner().Parent();
  if (!parent) return {};
  if (auto* root = parent->GetComponent<UiRoot>()) return root->RootRect();
  if (auto* rect = parent->GetComponent<RectTransform>()) return rect->GetRect();
  return {};
}

UiRoot* RectTransform::Root() const { return Owner().GetComponentInParent<UiRoot>(true); }

void RectTransform::TakeOverTransform() { _anchoredPosition = AnchoredPosition(); }

void RectTransform::WriteTransform() {
  if (IsRootObject()) return;  // the root places itself
  Transform& transform = GetTransform();
  const Vector2 local = ResolveLocalPosition(_anchoredPosition);
  transform.SetLocalPosition({local.x, local.y, transform.LocalPosition().z});
  _appliedLocal = local;
  _applied = true;
}

void RectTransform::Relayout() {
  WriteTransform();
  ApplyLayoutBelow(Owner());
}

void RectTransform::ApplyLayout() {
  TakeOverTransform();
  Relayout();
}

void RectTransform::ApplyLayoutBelow(GameObject& object) {
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    GameObject& child = object.Child(i);
    if (auto* root = child.GetComponent<UiRoot>()) {
      root->ApplyLayout();
    } else if (auto* rect = child.GetComponent<RectTransform>()) {
      rect->ApplyLayout();
    } else {
      ApplyLayoutBelow(child);
    }
  }
}

}  // namespace engine::ui
