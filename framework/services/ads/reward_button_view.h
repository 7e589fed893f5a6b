#pragma once
// A button bound to one rewarded placement: greyed out (not interactable, half opacity) while the
// placement has no loaded video; a click shows the video and passes its outcome to the owner's
// callbacks. It needs a Button on its object, and an OpacityGroup for the greying.

#include <string>

#include "engine/core/callback.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/button.h"

namespace org::vandrel::framework::services::ads {

class RewardButtonView : public engine::Component {
 public:
  // Binds the button to placement `name`; the callbacks (either may be empty) hear of every video
  // this button starts.
  void Init(const std::string& name, engine::Action callbackComplete, engine::Action callbackFail);
  // Interactable and fully opaque when `value`, else greyed out. Derived buttons add their look.
  virtual void ChangeStateEnabled(bool value);

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnRefreshVideoReward(const std::string& name, bool isAvailable);
  void OnClick();
  void OnVideoComplete();
  void OnVideoFail();

  std::string _name;
  engine::Action _callbackComplete;
  engine::Action _callbackFail;
  engine::Handle<engine::ui::Button> _button;
};

}  // namespace org::vandrel::framework::services::ads
