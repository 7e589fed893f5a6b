#include "game/screens/inc_coins_view.h"

#include <utility>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_root.h"
#include "game/model/text_with_format.h"

namespace org::vandrel::corvath {

using engine::Vector2;
using engine::Vector3;
using engine::render::Camera;

IncCoinsView::IncCoinsView() : IncCoinsView(Def{}) {}

IncCoinsView::IncCoinsView(Def def) : _coinsText(std::move(def.coinsText)) {}

void IncCoinsView::Init(double coins, Vector3 worldPos, Done done) {
  if (TextWithFormat* text = _coinsText.Get()) text->SetValue(coins);
  _worldPos = worldPos;
  _done = std::move(done);
  // A label taken again before its time was up starts a new lifetime.
  CancelInvoke(&IncCoinsView::Expire);
  Invoke(&IncCoinsView::Expire, LIFETIME);
  // Placed at once, so the label never shows a frame at its template's spot.
  Follow();
}

void IncCoinsView::Start() { Cache(); }

void IncCoinsView::Expire() {
  const Done done = std::move(_done);
  _done = nullptr;
  if (done && !done.Expired()) {
    done(this);
    return;
  }
  Owner().Destroy();
}

void IncCoinsView::LateUpdate() { Follow(); }

bool IncCoinsView::Cache() {
  if (!_rect) {
    _rect = Owner().GetComponent<engine::ui::RectTransform>();
    if (engine::ui::UiRoot* root = _rect ? _rect->Root() : nullptr) _scaleFactor = root->ScaleFactor();
  }
  if (!_camera) _camera = Camera::Main();
  return _rect && _camera;
}

void IncCoinsView::Follow() {
  if (!Cache()) return;
  const engine::AppInfo& app = GetEngine().App();
  const float width = static_cast<float>(app.screenWidth), height = static_cast<float>(app.screenHeight);
  const Vector3 viewport = _camera->WorldToViewportPoint(_worldPos, height > 0 ? width / height : 1);
  // The depth is dropped: only the point on screen counts.
  const Vector2 point{viewport.x * width, viewport.y * height};
  _rect->SetAnchoredPosition((point + ADDED_POS) / _scaleFactor);
}

}  // namespace org::vandrel::corvath
