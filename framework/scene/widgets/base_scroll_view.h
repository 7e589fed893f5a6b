#pragma once
// A base for scroll lists laid out as a grid of equal cells, rows from the top. Derived lists fill
// EditCells() with their data, then call RefreshCells() to place them; each frame the list gives a
// view only to the cells that overlap the visible window and takes the views of the others back
// into a free list for reuse. Views are made from the cell template when none is free and are
// never destroyed by the list.
//
//   class StageList : public BaseScrollView { ... EditCells().push_back(std::make_unique<StageCell>(n)); RefreshCells(); };

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/ui/scroll_view.h"
#include "framework/core/tick.h"

namespace org::vandrel::framework::scene {

// The base of cell views: the component a cell template carries on its root.
class BaseCellView : public engine::Component {};

// One cell of a list: where it lies in the content and the view it has while in sight.
class BaseCellData {
 public:
  virtual ~BaseCellData() = default;

  // In the content's space from its top-left corner: x to the right, y up (so rows are below 0);
  // x, y is the cell's lower-left corner.
  engine::Rect Rect() const { return _rect; }
  // Null while the cell is out of sight.
  BaseCellView* View() const { return _view.Get(); }

  void Init(engine::Rect r) { _rect = r; }
  // Attaches `cell` (null detaches): binds it with RefreshData() and moves it to the cell's place.
  void SetCell(BaseCellView* cell);

 protected:
  // Called whenever a view is attached: show this cell's data on View().
  virtual void RefreshData() {}

 private:
  engine::Rect _rect;
  engine::Handle<BaseCellView> _view;
};

class BaseScrollView : public engine::Component, public ITick {
 public:
  struct Def {
    std::string cellPrefab;                          // template of the views; its root has a BaseCellView
    engine::Vector2 cellSize;                        // every view is given this size
    engine::Handle<engine::ui::ScrollView> scrollRect;  // its content holds the views
  };

  BaseScrollView() = default;
  explicit BaseScrollView(Def def);

  int CountX() const { return _countX; }
  int Border() const { return _border; }
  const std::vector<std::unique_ptr<BaseCellData>>& Cells() const { return _cells; }
  // Views taken back and not yet reused, oldest first.
  const std::vector<engine::Handle<BaseCellView>>& FreeCells() const { return _freeCells; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // The visibility pass.
  void Tick() override;

 protected:
  std::vector<std::unique_ptr<BaseCellData>>& EditCells() { return _cells; }
  // Places every cell in the grid and makes the content tall enough for all rows and one
  // border below the last.
  void RefreshCells();
  // The template new views are made from; a derived list may choose another than the cell template.
  virtual void SetPrefab(const std::string& prefab) { _prefab = prefab; }

 private:
  BaseCellView* GetFreeCell();
  void ReturnCell(BaseCellData& cell);
  engine::ui::RectTransform* Content() const;

  std::string _cellPrefab;
  engine::Handle<engine::ui::ScrollView> _scrollRect;
  std::vector<engine::Handle<BaseCellView>> _freeCells;
  std::vector<std::unique_ptr<BaseCellData>> _cells;
  int _countX = 1;
  int _border = 0;
  engine::Vector2 _cellSize;
  engine::Handle<engine::ui::RectTransform> _scrollRectRt;
  std::string _prefab;
};

}  // namespace org::vandrel::framework::scene
