#pragma once
// Alpha and pointer rules for a whole subtree: the alpha multiplies down the tree, a
// non-interactable group makes the buttons below it ignore the pointer, and a group that does not
// block the pointer lets hits pass through everything below it. Only enabled groups count.

#include "engine/core/component.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class OpacityGroup : public Component {
 public:
  float Alpha() const { return _alpha; }
  void SetAlpha(float alpha);
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool interactable) { _interactable = interactable; }
  bool BlocksPointer() const { return _blocksPointer; }
  void SetBlocksPointer(bool blocks) { _blocksPointer = blocks; }

  // The product of the alphas of the groups on `object` and above it.
  static float EffectiveAlpha(const GameObject& object);
  // False when a group on `object` or above it is not interactable.
  static bool AllowsInteraction(const GameObject& object);
  // False when a group on `object` or above it does not block the pointer.
  static bool AllowsPointer(const GameObject& object);

 private:
  float _alpha = 1;
  bool _interactable = true;
  bool _blocksPointer = true;
};

}  // namespace engine::ui
