#pragma once
// Greys out every graphic under its object, and gives the colours back, each time the C key goes
// down: a quick look at how the interface reads without colour. The graphics and their colours are
// taken in its first frame, inactive ones included; graphics made later are left alone, and each
// toggle back restores exactly the colours taken.

#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/ui/graphic.h"

namespace org::vandrel::framework::scene {

class GrayscaleUI : public engine::Component {
 public:
  bool IsGrayscale() const { return _isGrayscale; }

  void Update() override;

  // The luminance grey of `color`, its alpha kept.
  static engine::Color Grayscale(engine::Color color);

 private:
  void Apply();

  std::vector<std::pair<engine::Handle<engine::ui::Graphic>, engine::Color>> _childs;
  bool _isGrayscale = false;
  bool _collected = false;
};

}  // namespace org::vandrel::framework::scene
