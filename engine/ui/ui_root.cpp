#include "engine/ui/ui_root.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

void UiRoot::SetScaleMode(ScaleMode mode) {
  _scaleMode = mode;
  ApplyLayout();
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
  _scaleFactor = factor;
  ApplyLayout();
}

void UiRoot::SetReferenceResolution(Vector2 resolution) {
  if (!(resolution.x > 0) || !(resolution.y > 0)) {
    GetEngine().Log().Error("UiRoot.SetReferenceResolution: both sides must be above zero, got " +
                            std::to_string(resolution.x) + " x " + std::to_string(resolution.y));
    return;
  }
  _referenceResolution = resolution;
  ApplyLayout();
}

void UiRoot::SetMatch(float match) {
  _match = std::isfinite(match) ? Clamp01(match) : 0;
  ApplyLayout();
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

void UiRoot::ApplyLayout() {
  ApplyTransform();
  RectTransform::ApplyLayoutBelow(Owner());
}

}  // namespace engine::ui
