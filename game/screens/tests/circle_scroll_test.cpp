// The multiplier strip of the win menu: the speed's course, the one result (the tile under the
// marker), the tiles wrapping, a run over a run, and no run while hidden.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/screens/circle_scroll.h"
#include "game/screens/tests/screens_fixture.h"
#include "game/screens/win_menu.h"

namespace org::vandrel::corvath::testing {
namespace {

class CircleScrollTest : public ScreensFixture {
 protected:
  CircleScroll& ShownScroll() {
    EnterGame().Show<WinMenu>();
    return *engine.FindObjectOfType<WinMenu>()->MultiplierScroll();
  }
  engine::Callback<void(int)> Recorder() {
    return [this](int result) {
      results.push_back(result);
      endTimes.push_back(engine.GetTime().TimeSinceStart());
    };
  }

  std::vector<int> results;
  std::vector<double> endTimes;
};

// The container's x plus each tile's x, in list order.
std::vector<float> TilePositions(const CircleScroll& scroll) {
  std::vector<float> xs;
  auto* container = scroll.Owner().Find("Strip")->GetComponent<engine::ui::RectTransform>();
  for (const auto& tile : scroll.Elements()) xs.push_back(container->AnchoredPosition().x + tile->AnchoredPosition().x);
  return xs;
}

// The multiple that the tile nearest to the marker shows on its label: "x4" gives 4.
int MultipleShownUnderMarker(const CircleScroll& scroll) {
  const std::vector<float> xs = TilePositions(scroll);
  std::size_t nearest = 0;
  for (std::size_t k = 1; k < xs.size(); ++k)
    if (std::abs(xs[k] - CircleScroll::MARKER_X) < std::abs(xs[nearest] - CircleScroll::MARKER_X)) nearest = k;
  const std::string label =
      scroll.Elements()[nearest]->Owner().Find("Label")->GetComponent<engine::ui::Text>()->GetText();
  return std::stoi(label.substr(1));
}

TEST_F(CircleScrollTest, ARunSpinsUpHoldsSlowsDownAndGivesTheTileUnderTheMarkerOnceWithTheTilesInStep) {
  CircleScroll& scroll = ShownScroll();
  const std::string first = scroll.Elements().front()->Owner().Name();
  Log::ClearLogs();
  const double start = engine.GetTime().TimeSinceStart();
  scroll.Run(Recorder());
  EXPECT_EQ(Logged(Log::LogType::ERROR), std::vector<std::string>{"CircleScroll.Run "});

  float top = 0;
  bool wrapped = false;
  for (int i = 0; i < 240; ++i) {
    Frame(FRAME);
    top = std::max(top, scroll.CurrentSpeed());
    const std::vector<float> xs = TilePositions(scroll);
    ASSERT_GE(xs.front(), CircleScroll::WRAP_LEFT_OF - 1e-3f);
    for (std::size_t k = 1; k < xs.size(); ++k) ASSERT_NEAR(xs[k] - xs[k - 1], CircleScroll::TILE_SPACING, 1e-2f);
    wrapped = wrapped || scroll.Elements().front()->Owner().Name() != first;
  }
  EXPECT_EQ(top, CircleScroll::MAX_SPEED);
  EXPECT_TRUE(wrapped);
  EXPECT_EQ(scroll.CurrentSpeed(), 0);
  ASSERT_EQ(results, std::vector<int>{MultipleShownUnderMarker(scroll)});
  // The hold is random: 1 to 1.7 s, then 1 s of slowing down; the tween ends on a frame after that.
  EXPECT_GE(endTimes[0] - start, 2.0);
  EXPECT_LE(endTimes[0] - start, 2.7 + 2 * FRAME);
}

TEST_F(CircleScrollTest, ARunDuringARunStartsOverAndOnlyTheLastCallbackHearsTheEnd) {
  CircleScroll& scroll = ShownScroll();
  int firstHeard = 0;
  scroll.Run([&firstHeard](int) { ++firstHeard; });
  Run(60);
  ASSERT_EQ(scroll.CurrentSpeed(), CircleScroll::MAX_SPEED);
  const double restart = engine.GetTime().TimeSinceStart();
  scroll.Run(Recorder());
  EXPECT_EQ(scroll.CurrentSpeed(), 0);  // ramps up from 0 again
  Run(240);
  EXPECT_EQ(firstHeard, 0);
  ASSERT_EQ(results, std::vector<int>{MultipleShownUnderMarker(scroll)});
  EXPECT_GE(endTimes[0] - restart, 2.0);
}

TEST_F(CircleScrollTest, AHiddenStripDoesNotRun) {
  CircleScroll& scroll = ShownScroll();
  scroll.Owner().SetActive(false);
  Log::ClearLogs();
  scroll.Run(Recorder());
  scroll.Owner().SetActive(true);
  Run(240);
  EXPECT_TRUE(results.empty());
  EXPECT_TRUE(Logged(Log::LogType::ERROR).empty());
  EXPECT_EQ(scroll.CurrentSpeed(), 0);
}

}  // namespace
}  // namespace org::vandrel::corvath::testing
