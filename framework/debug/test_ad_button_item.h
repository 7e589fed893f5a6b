#pragma once
// One button of the console's ads page, bound to one placement: a click shows it (a rewarded
// video or an interstitial). Needs a Button on its object; its label is the first Text below it.
// With a RewardButtonView on the object too, the view greys the button while the placement has no
// video and the view's own click shows it.

#include <cstdint>
#include <optional>

#include "engine/core/component.h"
#include "framework/models/app_data.h"

namespace org::vandrel::framework::test {

class TestAdButtonItem final : public engine::Component {
 public:
  enum class Type : std::int32_t { INTERSTITIAL = 0, REWARD = 1 };

  explicit TestAdButtonItem(Type type) : _type(type) {}

  Type GetType() const { return _type; }
  // The placement shown; none before Init.
  const std::optional<models::AdIdData>& Data() const { return _data; }

  void Init(const models::AdIdData& data);

  void Start() override;
  void OnClick();

 private:
  Type _type;
  std::optional<models::AdIdData> _data;
};

}  // namespace org::vandrel::framework::test
