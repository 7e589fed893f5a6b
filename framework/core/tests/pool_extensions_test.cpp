// The objects pool, the list helpers and the stored flags.

#include <map>
#include <string>
#include <vector>

#include "engine/core/tests/engine_fixture.h"
#include "framework/core/key_value_store_extensions.h"
#include "framework/core/list_extensions.h"
#include "framework/core/objects_pool.h"

namespace {

using org::vandrel::framework::extensions::KeyValueStoreExtensions;
using org::vandrel::framework::extensions::ListExtensions;

// Tests helpers that share little but the engine fixture: a pool of components built from a
// registered template, list functions that draw from the engine's random generator, and flags
// stored as integers. The pool tests number each component as its template builds it, so a serial
// shows which instance came out. The list tests check how often a function draws by copying the
// generator first: if the copy, after the expected draws, gives the same next number as the
// engine's, the counts agree.
struct Mark : engine::Component {
  int serial = 0;
};

class PoolTest : public engine::testing::EngineFixture {
 protected:
  PoolTest() {
    // Runs once per instance, so serials follow the order of creation from 1. The lambda holds
    // this and counts in made.
    engine.GetTemplates().Register("Mark", [this](engine::GameObject& root) { root.AddComponent<Mark>().serial = ++made; });
    // A template that exists but yields no Mark, unlike "Missing", which is not registered at all.
    engine.GetTemplates().Register("Empty", [](engine::GameObject&) {});
  }

  // A null mark reads as 0, which no built instance has, since made is raised before it is
  // assigned.
  static std::vector<int> Serials(const std::vector<Mark*>& marks) {
    std::vector<int> serials;
    for (Mark* mark : marks) serials.push_back(mark ? mark->serial : 0);
    return serials;
  }

  engine::GameObject& parent = scene.CreateObject("Marks");
  int made = 0;
};

TEST_F(PoolTest, HandsOutTheOldestIdleItemActive) {
  auto pool = ObjectsPool<Mark>::NewInstance(3, "Mark", &parent);
  ASSERT_EQ(parent.ChildCount(), 3u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_FALSE(parent.Child(i).ActiveSelf());

  // Braced initialisers are evaluated left to right, so the vector holds the items in the order
  // they were popped.
  std::vector<Mark*> popped{pool.Pop(), pool.Pop(), pool.Pop()};
  EXPECT_EQ(Serials(popped), (std::vector<int>{1, 2, 3}));
  for (Mark* mark : popped) EXPECT_TRUE(mark->Owner().ActiveSelf());

  Mark* fourth = pool.Pop();  // none idle: a new one under the same parent
  ASSERT_NE(fourth, nullptr);
  EXPECT_EQ(fourth->serial, 4);
  EXPECT_EQ(fourth->Owner().Parent(), &parent);

  // Item 2 goes back before item 1 and comes out before it: idle items form a queue. A stack would
  // hand out item 1 first.
  pool.Push(popped[1]);
  pool.Push(popped[0]);
  EXPECT_FALSE(popped[1]->Owner().ActiveSelf());
  EXPECT_EQ(pool.Pop(), popped[1]);
  EXPECT_EQ(pool.Pop(), popped[0]);
}

TEST_F(PoolTest, BadTemplatesAndLostItemsDoNotBreakIt) {
  auto unknown = ObjectsPool<Mark>::NewInstance(2, "Missing", &parent);
  EXPECT_EQ(unknown.Pop(), nullptr);
  auto empty = ObjectsPool<Mark>::NewInstance(1, "Empty", &parent);
  EXPECT_EQ(empty.Pop(), nullptr);
  EXPECT_EQ(ObjectsPool<Mark>().Pop(), nullptr);
  // Lets pending destruction finish before the children are counted.
  Frame();
  EXPECT_EQ(parent.ChildCount(), 0u);  // instances without the component were not left behind

  // An idle item destroyed by someone else is skipped.
  auto pool = ObjectsPool<Mark>::NewInstance(2, "Mark", &parent);
  // The first child is serial 1, the next in line, so the pop has to pass over it and return
  // serial 2.
  parent.Child(0).Destroy();
  Frame();
  Mark* mark = pool.Pop();
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->serial, 2);
}

using ListTest = engine::testing::EngineFixture;

TEST_F(ListTest, ShuffleIsUniformAndDrawsOncePerPosition) {
  for (std::vector<int> few : {std::vector<int>{}, std::vector<int>{7}}) {
    // A copy, so drawing from it leaves the engine's generator untouched. Lists of zero or one
    // element must not draw.
    engine::Random before = engine.GetRandom();
    ListExtensions::Shuffle(few);
    EXPECT_EQ(engine.GetRandom().NextUInt(), before.NextUInt()) << "a draw for " << few.size() << " element(s)";
  }

  // Forward: position p draws from [p, n).
  engine::Random expected = engine.GetRandom();
  std::vector<int> four{1, 2, 3, 4};
  ListExtensions::Shuffle(four);
  // Three draws for four elements, as the last position has nothing left to swap with. The results
  // are discarded; what counts is the state they leave.
  expected.Range(0, 4), expected.Range(1, 4), expected.Range(2, 4);
  EXPECT_EQ(engine.GetRandom().NextUInt(), expected.NextUInt());

  std::map<std::vector<int>, int> seen;
  for (int i = 0; i < 6000; ++i) {
    std::vector<int> three{1, 2, 3};
    ListExtensions::Shuffle(three);
    ++seen[three];
  }
  EXPECT_EQ(seen.size(), 6u);
  // Three elements have 6 orders, so 6000 shuffles give about 1000 each. The standard deviation is
  // near 29, so the tolerance is about five of them.
  for (const auto& [order, count] : seen) EXPECT_NEAR(count, 1000, 150);
}

TEST_F(ListTest, RemoveTakesOneOccurrencePerElement) {
  struct Case {
    std::vector<char> ts, removed, left;
  };
  // The first match goes: one 'a' taken from a, b, a leaves b, a. Asking for three when there are
  // two removes both and ignores the rest.
  const Case cases[] = {
      {{'a', 'b', 'a'}, {'a'}, {'b', 'a'}},
      {{'a', 'b', 'a'}, {'a', 'a', 'a'}, {'b'}},
      {{'a', 'b'}, {'c'}, {'a', 'b'}},
      {{}, {'a'}, {}},
  };
  for (Case c : cases) {
    ListExtensions::Remove(c.ts, c.removed);
    EXPECT_EQ(c.ts, c.left);
  }
  std::vector<char> self{'a', 'b'};
  // One vector as both arguments: a loop that read the second while erasing from the first could
  // skip 'b'.
  ListExtensions::Remove(self, self);
  EXPECT_TRUE(self.empty());
}

TEST_F(ListTest, GetRandomPicksAnyElementAndNothingFromNothing) {
  engine::Random before = engine.GetRandom();
  // An empty list gives the element type's default value and draws nothing.
  EXPECT_EQ(ListExtensions::GetRandom(std::vector<std::string>{}), "");
  EXPECT_EQ(ListExtensions::GetRandom(std::vector<Mark*>{}), nullptr);
  EXPECT_EQ(engine.GetRandom().NextUInt(), before.NextUInt());

  std::map<int, int> seen;
  for (int i = 0; i < 3000; ++i) ++seen[ListExtensions::GetRandom(std::vector<int>{4, 5, 6})];
  EXPECT_EQ(seen.size(), 3u);
  for (const auto& [value, count] : seen) EXPECT_NEAR(count, 1000, 120);
}

TEST_F(ListTest, WeightedPickFollowsTheWeights) {
  struct Case {
    std::vector<std::int32_t> weights;
    std::vector<double> shares;  // expected share of each index
  };
  // An index's share is its weight over the sum, so 1 and 3 give a quarter and three quarters.
  // With all weights zero, or none, the result is index 0.
  const Case cases[] = {
      {{0, 5, 0, 5}, {0, 0.5, 0, 0.5}},
      {{1, 3}, {0.25, 0.75}},
      {{0, 0, 7}, {0, 0, 1}},
      {{0, 0}, {1, 0}},
      {{}, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.weights));
    // Sized by the shares, not the weights, because the row without weights still expects index 0.
    std::vector<int> counts(c.shares.size(), 0);
    const int draws = 10000;
    // at() throws on an index out of range; the cast turns a negative one into a huge number, so
    // that is caught too.
    for (int i = 0; i < draws; ++i) ++counts.at(static_cast<std::size_t>(ListExtensions::GetRandomWeightsIndex(c.weights)));
    for (std::size_t i = 0; i < c.shares.size(); ++i) {
      if (c.shares[i] == 0) {
        EXPECT_EQ(counts[i], 0) << "index " << i;
      } else {
        EXPECT_NEAR(counts[i], c.shares[i] * draws, 300) << "index " << i;
      }
    }
  }
}

TEST_F(ListTest, FlagsAreStoredAsOneOrZero) {
  KeyValueStoreExtensions::SetBool("IsSound", true);
  KeyValueStoreExtensions::SetBool("IsMusic", false);
  // The default of -1 would reveal a key that was not written.
  EXPECT_EQ(engine.Store().GetInt("IsSound", -1), 1);
  EXPECT_EQ(engine.Store().GetInt("IsMusic", -1), 0);

  engine.Store().SetInt("Two", 2);
  engine.Store().SetString("Text", "1");
  struct Case {
    const char* key;
    bool defaultValue;
    bool read;
  };
  // Where an integer is stored, the default is the opposite of the expected result, so it cannot
  // pass by accident. The stored 2 reads as false: non-zero is not enough.
  const Case cases[] = {
      {"IsSound", false, true}, {"IsMusic", true, false}, {"Two", true, false},
      {"Absent", true, true},   {"Absent", false, false}, {"Text", true, true},  // another type: the default
  };
  for (const Case& c : cases) EXPECT_EQ(KeyValueStoreExtensions::GetBool(c.key, c.defaultValue), c.read) << c.key;
}

}  // namespace
