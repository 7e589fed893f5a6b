#pragma once
// A developer's probe: logs its object's world position as an error entry every frame.

#include "engine/core/component.h"

namespace org::vandrel::framework::debug {

class TestLogPos final : public engine::Component {
 public:
  void Update() override;
};

}  // namespace org::vandrel::framework::debug
