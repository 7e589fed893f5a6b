// The headless presenter closes full-screen ads by itself.

#include <gtest/gtest.h>

#include <vector>

#include "platform/ads/automatic_ad_presenter.h"

namespace platform::ads {
namespace {

class AutomaticAdPresenterTest : public ::testing::Test {
 protected:
  void Show(bool closeEarly) {
    presenter.ShowFullScreen({.kind = FullScreenKind::REWARDED, .length = 5, .closeEarly = closeEarly},
                             [this](bool watched) { closes.push_back(watched); });
  }
  // Frames of 0.1 s until `seconds` have passed.
  void Run(float seconds) {
    // Adding 0.5 rounds to the nearest frame count, so float error cannot lose a frame: 2.4 s
    // gives 24.5, cut to 24 updates.
    for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5f); ++i) presenter.Update(0.1f);
  }

  AutomaticAdPresenter presenter;
  std::vector<bool> closes;
};

TEST_F(AutomaticAdPresenterTest, ClosesAfterTheLengthOrAtHalfWhenClosedEarly) {
  struct Case {
    bool closeEarly;
    float closesAfter;
    bool watched;
  };
  for (const Case c : {Case{false, 5, true}, Case{true, 2.5f, false}}) {
    SCOPED_TRACE(c.closeEarly ? "closed early" : "watched");
    closes.clear();
    Show(c.closeEarly);
    Run(c.closesAfter - 0.1f);
    EXPECT_TRUE(closes.empty());
    EXPECT_TRUE(presenter.FullScreenShown());
    Run(0.1f);
    EXPECT_EQ(closes, std::vector<bool>{c.watched});
    EXPECT_FALSE(presenter.FullScreenShown());
    Run(10);
    EXPECT_EQ(closes.size(), 1u) << "closed once";
  }
}

// The first ad is cut off at 4 s and reports false within the second Show call. Had its time
// carried over, the second would close after 1 s; instead it is still up at 4.9 s and closes at 5
// s.
TEST_F(AutomaticAdPresenterTest, ASecondAdReplacesTheFirstUnwatched) {
  Show(false);
  Run(4);
  Show(false);
  EXPECT_EQ(closes, std::vector<bool>{false});
  Run(4.9f);
  EXPECT_EQ(closes.size(), 1u) << "the second plays its whole length";
  Run(0.1f);
  EXPECT_EQ(closes, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace platform::ads
