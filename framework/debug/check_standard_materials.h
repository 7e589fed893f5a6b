#pragma once
// A scene check for developers: 5 seconds of game time after it starts, and every 5 seconds from
// then on, it logs an error for each mesh renderer whose material's shader is the engine's
// default ("Standard"), naming the object and its parent, then the count as a TEMP entry.

#include "engine/core/component.h"

namespace org::vandrel::framework::debug {

class CheckStanrardMaterials final : public engine::Component {
 public:
  static constexpr float PERIOD = 5;

  void Start() override;
  void OnDestroy() override;

  // One check, as the timer runs it.
  void Check();

 private:
  void CheckAndRepeat();
};

}  // namespace org::vandrel::framework::debug
