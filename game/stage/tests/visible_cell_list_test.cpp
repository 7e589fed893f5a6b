// The chunked list behaves as one flat list under removals anywhere and appends at the end.

#include <gtest/gtest.h>

#include <cfloat>
#include <random>
#include <vector>

#include "game/stage/visible_cell_list.h"

namespace {

// Flattens the list in ForEach order, so comparing the result checks order as well as content.
std::vector<VisibleCellList::CellId> Contents(const VisibleCellList& list) {
  std::vector<VisibleCellList::CellId> cells;
  list.ForEach([&cells](VisibleCellList::CellId cell) { cells.push_back(cell); });
  return cells;
}

TEST(VisibleCellList, StaysInStepWithAFlatListUnderRemovalsAndAppends) {
  std::mt19937 random(7);
  VisibleCellList list;
  std::vector<VisibleCellList::CellId> flat;
  // Ids are never reused, so a wrong entry cannot pass for the right one.
  VisibleCellList::CellId next = 0;
  for (int n = 0; n < 12000; ++n, ++next) {
    list.PushBack(next);
    flat.push_back(next);
  }
  // Removals thin out the front, the back and the middle in turn, with appends in between, so
  // chunks empty, shrink and fold into both neighbours.
  for (int round = 0; round < 30000 && !flat.empty(); ++round) {
    // Each phase lasts 3000 rounds. Six of seven rounds shrink the list by one, so the 12000
    // entries run out after 14000 rounds, during the second back phase.
    const int phase = (round / 3000) % 3;
    const std::size_t size = flat.size();
    // The size - 1 bound keeps the index valid once fewer than 601 entries are left.
    std::size_t index = phase == 0 ? std::uniform_int_distribution<std::size_t>(0, std::min<std::size_t>(size - 1, 600))(random)
                        : phase == 1 ? size - 1 - std::uniform_int_distribution<std::size_t>(0, std::min<std::size_t>(size - 1, 600))(random)
                                     : std::uniform_int_distribution<std::size_t>(0, size - 1)(random);
    const VisibleCellList::Cursor at = list.Locate(index);
    ASSERT_EQ(at.index, index);
    ASSERT_EQ(list.At(at), flat[index]);
    list.RemoveAt(at);
    flat.erase(flat.begin() + static_cast<std::ptrdiff_t>(index));
    if (round % 7 == 0) {
      list.PushBack(next);
      flat.push_back(next++);
    }
    if (round % 500 == 0) {
      ASSERT_EQ(Contents(list), flat) << "round " << round;
    }
  }
  EXPECT_EQ(Contents(list), flat);
  EXPECT_EQ(list.Size(), flat.size());
}

TEST(VisibleCellList, ArgMinScoresEveryStepthEntryAndKeepsTheFirstOfEqualScores) {
  VisibleCellList list;
  for (VisibleCellList::CellId cell = 0; cell < 5000; ++cell) list.PushBack(cell);
  std::mt19937 random(11);
  // Leaves 3300 entries with gaps at random places, so cell ids no longer equal indices and a
  // mix-up of the two can show.
  for (int n = 0; n < 1700; ++n) list.RemoveAt(list.Locate(std::uniform_int_distribution<std::size_t>(0, list.Size() - 1)(random)));
  const std::vector<VisibleCellList::CellId> flat = Contents(list);
  // Scores repeat every 97 cells, so equal scores abound.
  auto score = [](VisibleCellList::CellId cell) { return static_cast<float>((cell * 37) % 97); };
  // Step 500 looks at just seven of the 3300 entries, indices 0 to 3000.
  for (std::size_t step : {1u, 2u, 3u, 7u, 500u}) {
    std::size_t best = 0;
    // Scores stay at or below 96, so the first entry always replaces this.
    float bestScore = FLT_MAX;
    for (std::size_t index = 0; index < flat.size(); index += step)
      if (score(flat[index]) < bestScore) bestScore = score(flat[best = index]);
    // The strict comparison above keeps the first of equal scores, so equal indices mean ArgMin
    // settled its ties the same way.
    const VisibleCellList::Cursor found = list.ArgMin(step, score);
    EXPECT_EQ(found.index, best) << "step " << step;
    EXPECT_EQ(list.At(found), flat[best]) << "step " << step;
  }
}

}  // namespace
