// The grid of a scroll list and the reuse of its views while scrolling.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/templates.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "framework/scene/widgets/base_scroll_view.h"
#include "framework/scene/widgets/tests/widgets_fixture.h"

namespace org::vandrel::framework::scene::testing {
namespace {

// Writes its number into the view's text, so a test can tell which cell a reused view is showing.
class NumberCell : public BaseCellData {
 public:
  explicit NumberCell(int number) : _number(number) {}

 protected:
  // Needs a view whose object carries a Text, which the "Cell" template below provides; neither is
  // checked here.
  void RefreshData() override { View()->Owner().GetComponent<engine::ui::Text>()->SetText(std::to_string(_number)); }

 private:
  int _number;
};

class NumberList : public BaseScrollView {
 public:
  using BaseScrollView::BaseScrollView;
  void Fill(int count) {
    // All cells are added first and laid out by the single RefreshCells after the loop.
    for (int n = 0; n < count; ++n) EditCells().push_back(std::make_unique<NumberCell>(n));
    RefreshCells();
  }
};

// Builds a 1000 × 600 window over a list of twelve 300 × 300 cells. Three columns take 900 units,
// and the 100 left over make four borders of 25, so both columns and rows repeat every 325 units.
class ScrollListTest : public WidgetsFixture {
 protected:
  ScrollListTest() {
    // Registered before the list is filled, because the list knows its cell view only by this
    // name.
    engine.GetTemplates().Register("Cell", [](engine::GameObject& root) {
      root.AddComponent<engine::ui::RectTransform>();
      root.AddComponent<BaseCellView>();
      root.AddComponent<engine::ui::Text>();
    });
    engine::GameObject& viewport = canvas->CreateChild("Scroll");
    auto& window = viewport.AddComponent<engine::ui::RectTransform>();
    window.SetSizeDelta({1000, 600});
    engine::GameObject& contentObject = viewport.CreateChild("Content");
    content = &contentObject.AddComponent<engine::ui::RectTransform>();
    // Anchored to the window's top edge with the pivot at the upper left, so cells lie at negative
    // y and a positive anchored y scrolls down.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0, 1});
    content->SetSizeDelta({0, 0});
    auto& scroll = viewport.AddComponent<engine::ui::ScrollView>();
    scroll.SetContent(content);
    list = &viewport.AddComponent<NumberList>(
        BaseScrollView::Def{.cellPrefab = "Cell", .cellSize = {300, 300}, .scrollRect = &scroll});
    list->Fill(12);  // four rows of three
    Frame(FRAME);
  }

  // One entry per cell in cell order, null where the cell has no view at the moment.
  std::vector<BaseCellView*> Views() const {
    std::vector<BaseCellView*> views;
    for (const auto& cell : list->Cells()) views.push_back(cell->View());
    return views;
  }
  void ScrollTo(float y) {
    content->SetAnchoredPosition({0, y});
    Frame(FRAME);
  }
  // Counts views in use and inactive free ones alike, since both stay children of the content.
  std::size_t MadeViews() const { return content->Owner().ChildCount(); }

  engine::ui::RectTransform* content = nullptr;
  NumberList* list = nullptr;
};

TEST_F(ScrollListTest, LaysTheCellsOutInAGridWithEqualBorders) {
  EXPECT_EQ(list->CountX(), 3);
  EXPECT_EQ(list->Border(), 25);  // (1000 - 900) / 4
  // A cell's y is its lower edge: -(25 + 300) = -325 in row 0 and -(2 * 325) = -650 in row 1.
  // Column 2 starts at 25 + 2 * 325 = 675.
  EXPECT_EQ(list->Cells()[0]->Rect(), (engine::Rect{25, -325, 300, 300}));
  EXPECT_EQ(list->Cells()[2]->Rect(), (engine::Rect{675, -325, 300, 300}));
  EXPECT_EQ(list->Cells()[3]->Rect(), (engine::Rect{25, -650, 300, 300}));
  // Four rows of 325 make 1300, plus 25.
  EXPECT_EQ(content->Size().y, 1325) << "all rows and one border below the last";
}

TEST_F(ScrollListTest, OnlyCellsInSightHaveViewsAndScrollingReusesThem) {
  // The 600-unit window shows rows 0 and 1.
  std::vector<BaseCellView*> views = Views();
  for (int n = 0; n < 12; ++n) EXPECT_EQ(views[n] != nullptr, n < 6) << n;
  EXPECT_EQ(MadeViews(), 6u);
  BaseCellView* firstView = views[0];

  // 400 down: row 0 leaves, row 2 comes; row 3 only touches the window's lower edge.
  ScrollTo(400);
  views = Views();
  // The window now covers y from -400 to -1000. Row 1 (-350 to -650) is still partly in sight, row
  // 2 (-675 to -975) wholly, and row 3 begins exactly at -1000.
  for (int n = 0; n < 12; ++n) EXPECT_EQ(views[n] != nullptr, n >= 3 && n < 9) << n;
  EXPECT_EQ(MadeViews(), 6u) << "no view is made while free ones wait";
  EXPECT_EQ(views[6], firstView) << "the first free view goes to the first cell that needs one";
  EXPECT_EQ(firstView->Owner().GetComponent<engine::ui::Text>()->GetText(), "6");
  // Row 2's lower edge: -(3 * 325) = -975.
  EXPECT_EQ(firstView->Owner().GetComponent<engine::ui::RectTransform>()->AnchoredPosition(), (engine::Vector2{25, -975}));
  EXPECT_TRUE(list->FreeCells().empty());

  // Back up: rows 2 give their views to row 0 again.
  ScrollTo(0);
  views = Views();
  EXPECT_EQ(views[0], firstView);
  EXPECT_EQ(firstView->Owner().GetComponent<engine::ui::Text>()->GetText(), "0");
  EXPECT_EQ(MadeViews(), 6u);

  // A window one row high: row 1's views wait, inactive, for reuse.
  content->Owner().Parent()->GetComponent<engine::ui::RectTransform>()->SetSizeDelta({1000, 300});
  Frame(FRAME);
  // The window ends at -300 and row 1 begins at -350, so only row 0 keeps its three views.
  EXPECT_EQ(list->FreeCells().size(), 3u);
  for (const auto& free : list->FreeCells()) EXPECT_FALSE(free->Owner().ActiveSelf());
  EXPECT_EQ(MadeViews(), 6u);
}

}  // namespace
}  // namespace org::vandrel::framework::scene::testing
