#pragma once
// Small builders the screens' templates share: rectangles placed in their parent, labels that let
// taps through and their localized texts, rounded buttons, and the screens' palette.

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

class TextWithFormat;
namespace org::vandrel::framework::services::ads {
class RewardButtonView;
}

namespace org::vandrel::corvath::ui_build {

inline constexpr engine::Color DIM{0, 0, 0, 0.6f};
inline constexpr engine::Color PANEL{0.13f, 0.16f, 0.27f, 1};
inline constexpr engine::Color TILE{0.22f, 0.27f, 0.45f, 1};
inline constexpr engine::Color STRIP{0.08f, 0.1f, 0.18f, 1};
inline constexpr engine::Color GOLD{1, 0.78f, 0.2f, 1};
inline constexpr engine::Color GREEN{0.3f, 0.75f, 0.3f, 1};
inline constexpr engine::Color GREY{0.45f, 0.48f, 0.55f, 1};

// Fills the parent's rectangle.
engine::ui::RectTransform& Stretch(engine::GameObject& object);
// Centred in the parent at `position` from its centre.
engine::ui::RectTransform& Place(engine::GameObject& object, engine::Vector2 position, engine::Vector2 size);
// A centred label on a new child; taps go to the button or panel beneath.
engine::ui::Text& Label(engine::GameObject& parent, const std::string& name, const std::string& text,
                        engine::Vector2 position, engine::Vector2 size, float fontSize,
                        engine::Color color = engine::Color::White());
// Gives `label` the text of `key` in the current language, in capitals, kept up with language
// changes.
engine::ui::Text& Localize(engine::ui::Text& label, const std::string& key);
// Gives `label` a view for the text its owner sets by key (one with a number, say), in capitals
// unless `toUpper` is false.
engine::ui::Text& LocalizeLater(engine::ui::Text& label, bool toUpper = true);
// A rounded 560 × 130 button with a centred label showing the text of `key` in capitals, on a new
// child.
engine::ui::Button& MakeButton(engine::GameObject& parent, const std::string& name, const std::string& key,
                               engine::Vector2 position, engine::Color color);

// The video button of a reward menu at `y` below the panel's centre: "X3" and the multiplied
// coins (written to `coins`), greyed out while no video is loaded.
framework::services::ads::RewardButtonView& MakeVideoButton(engine::GameObject& panel, float y, TextWithFormat*& coins);

// A modal menu on `root`: the dimmed full-screen back that keeps taps off the game, the menu's
// show/hide animator, and the 860 × 1100 "Panel" on it, which is returned.
engine::GameObject& MakeModalMenu(engine::GameObject& root);

}  // namespace org::vandrel::corvath::ui_build
