#include "engine/ui/ui_root.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

namespace {

// An object that came into a tree or moved within it, laid out where it is now.
void LayOutEntrant(GameObject& object) {
  if (auto* root = object.GetComponent<UiRoot>()) {
    root->ApplyLayout();
  } else if (auto* rect = object.GetComponent<RectTransform>()) {
    rect->ApplyLayout();
  } else {
    RectTransform::ApplyLayoutBelow(object, true);
  }
}

}  // namespace

void UiRoot::SetScaleMode(ScaleMode mode) {
  if (mode == _scaleMode) return;
  _scaleMode = mode;
  UpdateLayout();
}

float UiRoot::ScaleFactor() const {
  if (_scaleMode == ScaleMode::CONSTANT) return _scaleFactor;
  const Vector2 screen = ScreenSize();
  // A minimised window has no size to scale to; keep the layout at one unit per pixel meanwhile.
  if (screen.x <= 0 || screen.y <= 0) return 1;
  const float logWidth = std::log2(screen.x / _referenceResolution.x);
  const float logHeight = std::log2(screen.y / _referenceResolution.y);
  const float factor =
      _scaleMode == ScaleMode::SHRINK_TO_FIT ? std::exp2(std::min(logWidth, logHeight)) : std::exp2(Lerp(logWidth, logHeight, _match));
  return std::isfinite(factor) && factor > 0 ? factor : 1;
}

void UiRoot::SetScaleFactor(float factor) {
  if (!(factor > 0) || !std::isfinite(factor)) {
    GetEngine().Log().Error("UiRoot.SetScaleFactor: the factor must be above zero, got " + std::to_string(factor));
    return;
  }
  if (factor == _scaleFactor) return;
  _scaleFactor = factor;
  UpdateLayout();
}

void UiRoot::SetReferenceResolution(Vector2 resolution) {
  if (!(resolution.x > 0) || !(resolution.y > 0)) {
    GetEngine().Log().Error("UiRoot.SetReferenceResolution: both sides must be above zero, got " +
                            std::to_string(resolution.x) + " x " + std::to_string(resolution.y));
    return;
  }
  if (resolution == _referenceResolution) return;
  _referenceResolution = resolution;
  UpdateLayout();
}

void UiRoot::SetMatch(float match) {
  match = std::isfinite(match) ? Clamp01(match) : 0;
  if (match == _match) return;
  _match = match;
  UpdateLayout();
}

Vector2 UiRoot::ScreenSize() const {
  const AppInfo& app = GetEngine().App();
  return {static_cast<float>(app.screenWidth), static_cast<float>(app.screenHeight)};
}

Rect UiRoot::RootRect() const {
  const Vector2 size = ScreenSize() / ScaleFactor();
  return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
}

void UiRoot::ApplyTransform() {
  Transform& transform = GetTransform();
  const Vector2 screen = ScreenSize();
  const float scale = ScaleFactor();
  const Vector3 centre{screen.x * 0.5f, screen.y * 0.5f, 0};
  Transform* parent = transform.Parent();
  if (!parent) {
    transform.SetLocalPosition(centre);
    transform.SetLocalRotation(Quaternion::Identity());
    transform.SetLocalScale(scale);
    return;
  }
  // A root under another object still covers the screen: its parent's placement is undone.
  transform.SetPosition(centre);
  transform.SetRotation(Quaternion::Identity());
  const Vector3 parentScale = parent->LossyScale();
  auto divide = [](float value, float by) { return by == 0 ? value : value / by; };
  transform.SetLocalScale({divide(scale, parentScale.x), divide(scale, parentScale.y), divide(scale, parentScale.z)});
}

void UiRoot::Awake() {
  ApplyTransform();
  LayOutTree(true);
}

void UiRoot::OnDestroy() {
  if (Owner().IsDestroyRequested()) return;
  // The tree falls back to what is left on this object: a rectangle, or no layout.
  if (auto* own = Owner().GetComponent<RectTransform>()) {
    own->ApplyLayout();
  } else {
    RectTransform::ApplyLayoutBelow(Owner(), true);
  }
}

void UiRoot::ApplyLayout() {
  ApplyTransform();
  LayOutTree(false);
}

void UiRoot::UpdateLayout() {
  // The transform is cheap to place and may follow a moving parent: always. The tree only on change.
  ApplyTransform();
  if (!_laidOut || !(RootRect() == _laidOutRect)) {
    LayOutTree(false);
    return;
  }
  RelayoutChangedObjects();
}

void UiRoot::LayOutTree(bool relink) {
  relink |= !_laidOut;  // the first layout, even one before waking, lets the tree see the root came
  _laidOutRect = RootRect();
  _laidOut = true;
  ++_layoutCount;
  // A rectangle on this object follows the root; looking afresh lets it see the root came.
  RectTransform* own = relink ? Owner().GetComponent<RectTransform>() : nullptr;
  if (own) {
    own->ApplyLayout();
  } else {
    RectTransform::ApplyLayoutBelow(Owner(), relink);
  }
  Watch();
}

void UiRoot::Watch() {
  _watched.clear();
  WatchBelow(Owner(), 0);
}

void UiRoot::WatchBelow(GameObject& object, std::size_t parentIndex) {
  const std::size_t index = _watched.size();
  _watched.push_back({.object = &object, .children = object.ChildCount(), .parentIndex = parentIndex});
  for (std::size_t i = 0; i < object.ChildCount(); ++i) WatchBelow(object.Child(i), index);
  _watched[index].end = _watched.size();
}

void UiRoot::FindEntrants(std::size_t index, std::vector<Handle<GameObject>>& entrants) const {
  const Watched& seen = _watched[index];
  GameObject* object = seen.object.Get();
  if (!object) return;
  for (std::size_t c = 0; c < object->ChildCount(); ++c) {
    GameObject& child = object->Child(c);
    bool known = false;
    for (std::size_t j = index + 1; j < seen.end && !known; j = _watched[j].end)
      known = _watched[j].object.Get() == &child;
    if (!known) entrants.emplace_back(&child);
  }
}

void UiRoot::RelayoutChangedObjects() {
  // Objects that left need no layout here (where they went, a watcher sees them come); objects
  // that came are laid out where they are now.
  std::vector<std::size_t> gained;
  for (std::size_t i = 0; i < _watched.size();) {
    const Watched& seen = _watched[i];
    GameObject* object = seen.object.Get();
    const bool left = i > 0 && (!object || object->Parent() != _watched[seen.parentIndex].object.Get());
    if (left) {
      gained.push_back(seen.parentIndex);  // another may have come in its place
      i = seen.end;                        // its subtree went with it
      continue;
    }
    if (!object) return;  // the root's own object is gone
    if (object->ChildCount() != seen.children) gained.push_back(i);
    ++i;
  }
  if (gained.empty()) return;
  std::sort(gained.begin(), gained.end());
  gained.erase(std::unique(gained.begin(), gained.end()), gained.end());
  std::vector<Handle<GameObject>> entrants;
  for (std::size_t index : gained) FindEntrants(index, entrants);
  for (const Handle<GameObject>& entrant : entrants)
    if (GameObject* object = entrant.Get()) LayOutEntrant(*object);
  Watch();
}

}  // namespace engine::ui
