#include "framework/scene/widgets/base_scroll_view.h"

#include <algorithm>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/log.h"
#include "framework/core/updater.h"

namespace org::vandrel::framework::scene {

namespace {
// Touching edges do not count.
bool Overlaps(engine::Rect a, engine::Rect b) {
  return a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax();
}
}  // namespace

void BaseCellData::SetCell(BaseCellView* cell) {
  _view = cell;
  if (!cell) return;
  RefreshData();
  // Views are anchored at the content's top-left corner with their pivot at their lower-left one,
  // so the anchored position is the cell's corner whatever the content's own pivot.
  if (auto* rect = cell->Owner().GetComponent<engine::ui::RectTransform>())
    rect->SetAnchoredPosition({_rect.x, _rect.y});
  else
    cell->GetTransform().SetLocalPosition({_rect.x, _rect.y, 0});
}

BaseScrollView::BaseScrollView(Def def)
    : _cellPrefab(std::move(def.cellPrefab)), _scrollRect(std::move(def.scrollRect)), _cellSize(def.cellSize) {}

engine::ui::RectTransform* BaseScrollView::Content() const {
  return _scrollRect ? _scrollRect->Content() : nullptr;
}

void BaseScrollView::Awake() {
  engine::ui::RectTransform* content = Content();
  if (!content || !(_cellSize.x > 0) || !(_cellSize.y > 0)) {
    Log::E("BaseScrollView.Awake", "needs a scroll view with content and a cell size above zero");
  } else {
    const float width = content->Size().x;
    // A content narrower than one cell still gets one column, and no border runs negative.
    _countX = std::max(1, static_cast<int>(width / _cellSize.x));
    _border = std::max(0, static_cast<int>((width - _cellSize.x * static_cast<float>(_countX)) /
                                           static_cast<float>(_countX + 1)));
  }
  _scrollRectRt = _scrollRect ? _scrollRect->Viewport() : nullptr;
  SetPrefab(_cellPrefab);
}

void BaseScrollView::OnEnable() {
  if (Updater* updater = Updater::Instance()) updater->Add(static_cast<ITick*>(this));
}

void BaseScrollView::OnDisable() {
  if (Updater* updater = Updater::Instance()) updater->Remove(static_cast<ITick*>(this));
}

void BaseScrollView::RefreshCells() {
  engine::ui::RectTransform* content = Content();
  const float border = static_cast<float>(_border);
  for (std::size_t n = 0; n < _cells.size(); ++n) {
    const auto row = static_cast<float>(static_cast<int>(n) / _countX);
    const auto column = static_cast<float>(static_cast<int>(n) % _countX);
    const float x = _cellSize.x * column + border * (column + 1);
    const float y = -(_cellSize.y * (row + 1) + border * (row + 1));
    _cells[n]->Init({x, y, _cellSize.x, _cellSize.y});
    if (content) content->SetSize({content->Size().x, border - y});
  }
}

void BaseScrollView::Tick() {
  engine::ui::RectTransform* content = Content();
  if (!content || !_scrollRectRt) return;
  const float scroll = content->AnchoredPosition().y;
  const engine::Vector2 window = _scrollRectRt->Size();
  const engine::Rect visible{0, -scroll - window.y, window.x, window.y};
  // Views are taken back before any is handed out, so a cell scrolling into sight reuses the view
  // of one that left in the same frame, whichever comes first in the list, and the views never
  // outnumber the cells in sight.
  for (const auto& cell : _cells)
    if (!Overlaps(cell->Rect(), visible)) ReturnCell(*cell);
  for (const auto& cell : _cells) {
    if (cell->View() || !Overlaps(cell->Rect(), visible)) continue;
    if (BaseCellView* view = GetFreeCell()) cell->SetCell(view);
  }
}

BaseCellView* BaseScrollView::GetFreeCell() {
  while (!_freeCells.empty()) {
    BaseCellView* view = _freeCells.front().Get();
    _freeCells.erase(_freeCells.begin());
    // A view someone else destroyed is skipped.
    if (!view) continue;
    view->Owner().SetActive(true);
    return view;
  }
  engine::ui::RectTransform* content = Content();
  if (_prefab.empty() || !content) return nullptr;
  engine::GameObject* made = GetEngine().GetTemplates().Instantiate(_prefab, &content->Owner());
  BaseCellView* view = made ? made->GetComponent<BaseCellView>() : nullptr;
  if (!view) {
    // Reported once: the list stops making views until it is given another template.
    Log::E("BaseScrollView.GetFreeCell", "template '" + _prefab + "' builds no BaseCellView");
    if (made) made->Destroy();
    _prefab.clear();
    return nullptr;
  }
  auto* rect = made->GetComponent<engine::ui::RectTransform>();
  if (!rect) rect = &made->AddComponent<engine::ui::RectTransform>();
  rect->SetAnchors({0, 1}, {0, 1});
  rect->SetPivot({0, 0});
  rect->SetSizeDelta(_cellSize);
  return view;
}

void BaseScrollView::ReturnCell(BaseCellData& cell) {
  BaseCellView* view = cell.View();
  if (!view) return;
  _freeCells.emplace_back(view);
  view->Owner().SetActive(false);
  cell.SetCell(nullptr);
}

}  // namespace org::vandrel::framework::scene
