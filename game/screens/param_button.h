#pragma once
// One upgrade button: shows a parameter's title, level and next price, and buys the next level
// with coins; when the coins fall short and the button allows ads, the same button offers the
// level for a rewarded video. Its look follows its state, recomputed on every change of the coins,
// of the parameter or of the videos' availability:
//
//   max    highest level reached          passive tint, max indicator,   not clickable
//   coins  coins >= price                 active tint,  coins indicator, clickable
//   video  short, ads allowed, a video    reward tint,  video indicator, clickable after 0.5 s
//   short  any other case                 passive tint, coins indicator, not clickable
//
// It needs a Button on its object and acts only on that button's click and on the events.

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "game/model/text_with_format.h"
#include "game/model/user_data_controller.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace org::vandrel::corvath {

class ParamData;

class ParamButton final : public engine::Component {
 public:
  // After a redraw enters the video state, clicks wait this long (scaled seconds), so a tap meant
  // for the coins state just before does not start a video.
  static constexpr float TEMP_LOCK_SECONDS = 0.5f;
  // What analytics hears as the origin of the button's videos: this followed by the name.
  static constexpr const char* FROM_PLACE_PREFIX = "ParamButton_";

  // Set by the template that builds the button.
  struct Def {
    std::string paramName;
    engine::Handle<engine::ui::Text> nameText;
    engine::Handle<engine::ui::Text> levelText;
    engine::Handle<TextWithFormat> priceText;
    engine::Handle<engine::ui::Text> valueText;  // optional: the offline farming time
    engine::Handle<engine::GameObject> priceCoins;
    engine::Handle<engine::GameObject> priceVideo;
    engine::Handle<engine::GameObject> priceMax;
    engine::Handle<engine::ui::Image> bgImage;
    engine::Color activeColor = engine::Color::White();
    engine::Color rewardColor = engine::Color::White();
    engine::Color passiveColor = engine::Color::White();
    bool isEnabledAd = false;
  };

  ParamButton() = default;
  explicit ParamButton(Def def);

  void Start() override;
  void OnDestroy() override;

 private:
  enum class State { NONE, MAX, COINS, VIDEO, SHORT };

  void RefreshView();
  // The offline farming time of the level, in the current language's letters.
  void ShowFarmTime();
  State PickState(double coins, double price) const;
  void ResetTempLocked() { _isTempLocked = false; }

  void OnClick();
  void OnRewardComplete();
  void OnRewardFail();
  void OnUpdateUser(const pellmoor::models::UserData& user, pellmoor::controllers::UpdateUserType type);
  void OnRefreshVideoReward(const std::string& name, bool isAvailable);

  std::string _paramName;
  engine::Handle<engine::ui::Text> _nameText;
  engine::Handle<engine::ui::Text> _levelText;
  engine::Handle<TextWithFormat> _priceText;
  engine::Handle<engine::ui::Text> _valueText;
  engine::Handle<engine::GameObject> _priceCoins;
  engine::Handle<engine::GameObject> _priceVideo;
  engine::Handle<engine::GameObject> _priceMax;
  engine::Handle<engine::ui::Image> _bgImage;
  engine::Color _activeColor;
  engine::Color _rewardColor;
  engine::Color _passiveColor;
  bool _isEnabledAd = false;
  // Owned by the registry; null when the name is unknown or a reload dropped it.
  engine::Handle<ParamData> _data;
  engine::Handle<engine::ui::Button> _btn;
  bool _isTempLocked = false;
  // The state of the last redraw, so that only entering the video state starts the lock.
  State _state = State::NONE;
};

}  // namespace org::vandrel::corvath
