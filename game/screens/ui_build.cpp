#include "game/screens/ui_build.h"

#include "engine/ui/image.h"

namespace org::vandrel::corvath::ui_build {

namespace ui = engine::ui;

ui::RectTransform& Stretch(engine::GameObject& object) {
  auto& rect = object.AddComponent<ui::RectTransform>();
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetSizeDelta({0, 0});
  return rect;
}

ui::RectTransform& Place(engine::GameObject& object, engine::Vector2 position, engine::Vector2 size) {
  auto& rect = object.AddComponent<ui::RectTransform>();
  rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect.SetAnchoredPosition(position);
  rect.SetSizeDelta(size);
  return rect;
}

ui::Text& Label(engine::GameObject& parent, const std::string& name, const std::string& text, engine::Vector2 position,
                engine::Vector2 size, float fontSize, engine::Color color) {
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

ui::Button& MakeButton(engine::GameObject& parent, const std::string& name, const std::string& text,
                       engine::Vector2 position, engine::Color color) {
  engine::GameObject& object = parent.CreateChild(name);
  Place(object, position, {560, 130});
  auto& image = object.AddComponent<ui::Image>();
  image.SetColor(color);
  image.SetCornerRadius(30);
  auto& button = object.AddComponent<ui::Button>();
  button.SetTargetGraphic(&image);
  Label(object, "Label", text, {0, 0}, {540, 110}, 54);
  return button;
}

}  // namespace org::vandrel::corvath::ui_build
