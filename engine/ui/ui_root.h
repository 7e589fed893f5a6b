#pragma once
// The root of a UI tree drawn over the screen. It turns UI units into pixels by its scale factor,
// covers the whole screen with its rectangle and orders itself against other roots. Its object's
// transform is driven: centred on the screen in pixels and scaled by the scale factor, so world
// positions under a root are screen pixels (lower-left origin).

#include <cstddef>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

enum class ScaleMode {
  CONSTANT,           // the scale factor is set by hand
  SCALE_WITH_SCREEN,  // the scale factor follows the screen against the reference resolution
  SHRINK_TO_FIT,      // the whole reference resolution fits the screen, whatever its shape
};

class UiRoot : public Component {
 public:
  static constexpr Vector2 DEFAULT_REFERENCE_RESOLUTION{1080, 1920};

  ScaleMode GetScaleMode() const { return _scaleMode; }
  void SetScaleMode(ScaleMode mode);
  // Pixels per UI unit. Always above zero.
  float ScaleFactor() const;
  // The factor used in CONSTANT mode; refused (logged) unless above zero.
  void SetScaleFactor(float factor);
  // The screen size, in pixels, the layout was authored for; refused (logged) unless both are above zero.
  Vector2 ReferenceResolution() const { return _referenceResolution; }
  void SetReferenceResolution(Vector2 resolution);
  // 0 follows the width, 1 the height; between them the two are blended in log space.
  float Match() const { return _match; }
  void SetMatch(float match);
  // Roots with a higher order are drawn over, and hit before, roots with a lower one.
  int SortOrder() const { return _sortOrder; }
  void SetSortOrder(int order) { _sortOrder = order; }  // drawing order only: no layout

  // From the engine's application facts, in pixels.
  Vector2 ScreenSize() const;
  // The whole screen in UI units, relative to the root's pivot at the screen's centre.
  Rect RootRect() const;
  Vector2 ScreenToUi(Vector2 pixels) const { return pixels / ScaleFactor(); }
  Vector2 UiToScreen(Vector2 units) const { return units * ScaleFactor(); }

  // Places the root's transform on the screen and lays out again what changed since the last
  // layout: the whole tree when the screen or the scale did, the parts whose objects came, went or
  // moved otherwise (the rectangles' own setters lay out at once). Runs late in each frame; the
  // event system runs it before hit tests and the draw list before drawing, at next to no cost
  // when nothing changed.
  void UpdateLayout();
  // Lays out the whole tree now, whatever changed.
  void ApplyLayout();
  // How many times the whole tree has been laid out: lets tests and profiles see it left alone.
  std::size_t LayoutCount() const { return _layoutCount; }

  void Awake() override;
  void LateUpdate() override { UpdateLayout(); }
  void OnDestroy() override;

 private:
  // One object of the tree as the last layout saw it, in depth-first order: `end` is the index
  // past its subtree, `parentIndex` that of its parent's entry (unused for the root's own object).
  struct Watched {
    Handle<GameObject> object;
    std::size_t children = 0, end = 0, parentIndex = 0;
  };

  void ApplyTransform();
  void LayOutTree(bool relink);
  void Watch();
  void WatchBelow(GameObject& object, std::size_t parentIndex);
  // The children of the object at `index` that it did not have at the last look.
  void FindEntrants(std::size_t index, std::vector<Handle<GameObject>>& entrants) const;
  // Lays out the objects that came into the tree or moved within it since the last look.
  void RelayoutChangedObjects();

  ScaleMode _scaleMode = ScaleMode::CONSTANT;
  float _scaleFactor = 1;
  Vector2 _referenceResolution = DEFAULT_REFERENCE_RESOLUTION;
  float _match = 0;
  int _sortOrder = 0;
  Rect _laidOutRect;
  bool _laidOut = false;
  std::size_t _layoutCount = 0;
  std::vector<Watched> _watched;
};

}  // namespace engine::ui
