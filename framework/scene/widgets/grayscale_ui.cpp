#include "framework/scene/widgets/grayscale_ui.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"

namespace org::vandrel::framework::scene {

engine::Color GrayscaleUI::Grayscale(engine::Color color) {
  const float g = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
  return {g, g, g, color.a};
}

void GrayscaleUI::Update() {
  // Taken in the first frame's update rather than at the start, so that what other components
  // make as they start in that frame is taken too.
  if (!_collected) {
    _collected = true;
    for (engine::ui::Graphic* graphic : Owner().GetComponentsInChildren<engine::ui::Graphic>(true))
      _childs.emplace_back(graphic, graphic->GetColor());
  }
  if (!GetEngine().GetInput().GetKeyDown(engine::Key::C)) return;
  _isGrayscale = !_isGrayscale;
  Apply();
}

void GrayscaleUI::Apply() {
  for (const auto& [graphic, recorded] : _childs)
    if (engine::ui::Graphic* live = graphic.Get()) live->SetColor(_isGrayscale ? Grayscale(recorded) : recorded);
}

}  // namespace org::vandrel::framework::scene
