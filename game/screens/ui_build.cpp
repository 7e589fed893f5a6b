/*
 * Adds rectangles, texts, pictures and buttons to objects and returns the piece a caller goes on
 * to configure. Stretch and Place each add the object's RectTransform, so an object gets one or
 * the other, once. The larger builders are made of these, and leave the behaviour to the caller:
 * no click handler of a menu is attached here.
 */
#include "game/screens/ui_build.h"

#include "engine/anim/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/opacity_group.h"
#include "framework/services/ads/reward_button_view.h"
#include "framework/localization/localized_text_view.h"
#include "framework/menus/menu_animator.h"
#include "game/model/text_with_format.h"
#include "game/screens/screen_sounds.h"

namespace org::vandrel::corvath::ui_build {

namespace ui = engine::ui;

ui::RectTransform& Stretch(engine::GameObject& object) {
  auto& rect = object.AddComponent<ui::RectTransform>();
  // With the anchors at opposite corners the size delta is the difference from the parent's size,
  // so zero keeps the two equal when the parent is resized.
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetSizeDelta({0, 0});
  return rect;
}

ui::RectTransform& Place(engine::GameObject& object, engine::Vector2 position, engine::Vector2 size) {
  auto& rect = object.AddComponent<ui::RectTransform>();
  // Both anchors sit on the parent's centre, so `size` is absolute, and positive y goes up.
  rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect.SetAnchoredPosition(position);
  rect.SetSizeDelta(size);
  return rect;
}

ui::Text& Label(engine::GameObject& parent, const std::string& name, const std::string& text, engine::Vector2 position,
                engine::Vector2 size, float fontSize, engine::Color color) {
  // The name becomes a step in the paths by which elements are found, such as "Panel/Coins".
  engine::GameObject& object = parent.CreateChild(name);
  Place(object, position, size);
  auto& label = object.AddComponent<ui::Text>();
  label.SetText(text);
  label.SetFontSize(fontSize);
  label.SetAlignment(ui::TextAlignment::MIDDLE_CENTER);
  label.SetColor(color);
  label.SetRaycastTarget(false);
  return label;
}

// For a text whose key is known while building. The label is returned so that calls can be nested,
// and its own initial text can be left empty.
ui::Text& Localize(ui::Text& label, const std::string& key) {
  auto& view = label.Owner().AddComponent<framework::items::LocalizedTextView>(
      framework::items::LocalizedTextView::Def{.localKey = key, .toUpper = true});
  // Shown at once, so that no frame shows the label before its view starts.
  view.SetText(key);
  return label;
}

ui::Text& LocalizeLater(ui::Text& label, bool toUpper) {
  // No key is given, so the label keeps its initial text until the owner sets one through this
  // view, as WinMenu::SetData does with the stage number.
  label.Owner().AddComponent<framework::items::LocalizedTextView>(framework::items::LocalizedTextView::Def{.toUpper = toUpper});
  return label;
}

// The picture on the button's object takes the taps, since the label over it lets them through.
// The caller subscribes to the returned button's click.
ui::Button& MakeButton(engine::GameObject& parent, const std::string& name, const std::string& key,
                       engine::Vector2 position, engine::Color color) {
  engine::GameObject& object = parent.CreateChild(name);
  Place(object, position, {560, 130});
  auto& image = object.AddComponent<ui::Image>();
  image.SetColor(color);
  image.SetCornerRadius(30);
  auto& button = object.AddComponent<ui::Button>();
  button.SetTargetGraphic(&image);
  screen_sounds::AddClickSound(object);
  Localize(Label(object, "Label", "", {0, 0}, {540, 110}, 54), key);
  return button;
}

engine::GameObject& MakeModalMenu(engine::GameObject& root) {
  Stretch(root);
  // The raycast target is left on, unlike in Label: this full-screen picture is what stops taps
  // from reaching the game.
  root.AddComponent<ui::Image>().SetColor(DIM);
  root.AddComponent<engine::anim::Animator>(framework::template_::game::menus::MakeMenuAnimatorController());
  engine::GameObject& panel = root.CreateChild("Panel");
  Place(panel, {0, 0}, {860, 1100});
  auto& image = panel.AddComponent<ui::Image>();
  image.SetColor(PANEL);
  image.SetCornerRadius(40);
  // Content goes on the returned panel, while the menu component belongs on `root`, beside the
  // animator.
  return panel;
}

// Built by hand rather than with MakeButton because it carries two labels side by side: "X3" spans
// -260 to -110 and the coins -100 to 250, within the button's ±280. Whatever `coins` pointed to
// before is overwritten.
framework::services::ads::RewardButtonView& MakeVideoButton(engine::GameObject& panel, float y, TextWithFormat*& coins) {
  engine::GameObject& object = panel.CreateChild("CollectX3Button");
  Place(object, {0, y}, {560, 130});
  auto& image = object.AddComponent<ui::Image>();
  image.SetColor(GREEN);
  image.SetCornerRadius(30);
  object.AddComponent<ui::Button>().SetTargetGraphic(&image);
  screen_sounds::AddClickSound(object);
  object.AddComponent<ui::OpacityGroup>();
  Label(object, "Label", "X3", {-185, 0}, {150, 110}, 64);
  coins = &Label(object, "Coins", "+0", {75, 0}, {350, 110}, 54)
               .Owner()
               .AddComponent<TextWithFormat>(TextWithFormat::Settings{.prefix = "+"});
  // Added last, when the Button and OpacityGroup are already on the same object.
  return object.AddComponent<framework::services::ads::RewardButtonView>();
}

}  // namespace org::vandrel::corvath::ui_build
