#pragma once
// A flying coin label: "+amount" shown 100 screen pixels above the world point where the coins were
// earned, following that point while the camera moves, for one second of game time.
//
// Its maker may take it back when its time is up (a pool); otherwise it destroys itself.
//
// It is laid out in a parent that covers the whole screen, anchored at the parent's lower-left
// corner, so its anchored position is the screen point in UI units.

#include "engine/core/callback.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

class TextWithFormat;

namespace engine::render {
class Camera;
}
namespace engine::ui {
class RectTransform;
}

namespace org::vandrel::corvath {

class IncCoinsView final : public engine::Component {
 public:
  // Screen pixels between the world point and the label.
  static constexpr engine::Vector2 ADDED_POS{0, 100};
  // Seconds of game time the label lives.
  static constexpr float LIFETIME = 1;

  struct Def {
    engine::Handle<TextWithFormat> coinsText;
  };

  IncCoinsView();
  explicit IncCoinsView(Def def);

  // Called with the label once its LIFETIME is over.
  using Done = engine::Callback<void(IncCoinsView*)>;

  // Shows `coins`, follows `worldPos` from now on and, LIFETIME later, hands the label to `done`,
  // or destroys its object when `done` is null.
  void Init(double coins, engine::Vector3 worldPos, Done done = {});
  engine::Vector3 WorldPos() const { return _worldPos; }

  void Start() override;
  void LateUpdate() override;

 private:
  // Finds the rectangle, the main camera and the UI root's scale once; false while one is missing.
  bool Cache();
  void Follow();
  void Expire();

  engine::Handle<TextWithFormat> _coinsText;
  engine::Vector3 _worldPos;
  engine::Handle<engine::ui::RectTransform> _rect;
  engine::Handle<engine::render::Camera> _camera;
  float _scaleFactor = 1;
  Done _done;
};

}  // namespace org::vandrel::corvath
