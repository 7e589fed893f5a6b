#pragma once
// Puts a localized text into the text widget on its object, and puts it there again whenever the
// language changes or the object becomes active. A key authored on the view wins over any key a
// caller gives at the next refresh, so views whose text a caller sets carry none.

#include <optional>
#include <string>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine::ui {
class Text;
}

namespace org::vandrel::framework::items {

class LocalizedTextView final : public engine::Component {
 public:
  struct Def {
    std::string localKey;  // authored key; empty for a view its caller sets
    bool toUpper = false;  // show the text in upper case
  };

  LocalizedTextView() = default;
  explicit LocalizedTextView(Def def) : _localKey(std::move(def.localKey)), _toUpper(def.toUpper) {}

  // Shows the text of `key` with `param` in its "{0}", or `key` itself when `needLocalized` is
  // false or the key is empty.
  void SetText(const std::string& key, std::optional<std::string> param = std::nullopt, bool needLocalized = true);

  // The view on `text`'s object, added when there is none yet.
  static LocalizedTextView& On(engine::ui::Text& text);

  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void Refresh();

  std::string _localKey;
  bool _toUpper = false;
  engine::Handle<engine::ui::Text> _txt;
  std::string _key;
  bool _needLocalized = true;
  std::optional<std::string> _param;
  bool _started = false;  // the first activation refreshes in Start, after the subscription
};

}  // namespace org::vandrel::framework::items
