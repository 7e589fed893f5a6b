#pragma once
// A button: a click while it is interactable raises OnClick.

#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

class Button : public Selectable {
 public:
  Sink<> OnClick() { return _onClick.AsSink(); }

 protected:
  void Press() override { _onClick.Raise(); }

 private:
  Event<> _onClick;
};

}  // namespace engine::ui
