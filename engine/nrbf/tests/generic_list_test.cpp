// The generic list layout: items come back in order without the spare slots, and a list whose
// size does not fit its backing array, or that is no list, is refused with its reason.
#include <gtest/gtest.h>

#include <memory>

#include "engine/nrbf/generic_list.h"
#include "engine/nrbf/stream_reader.h"
#include "engine/nrbf/stream_writer.h"

namespace engine::nrbf {
namespace {

Value Item(std::string name) {
  auto object = std::make_shared<ClassObject>();
  object->name = "shop.Item";
  object->library = "Shop";
  object->members = {{"Name", TypeInfo::Text(), std::move(name)}};
  return object;
}

std::vector<std::string> NamesOf(const ClassList& list) {
  std::vector<std::string> names;
  for (const Value& item : list.items) {
    const ClassObject* object = AsClass(item);
    // A null slot becomes "?" and fails the comparison instead of being dereferenced. Class
    // objects here must hold a text member Name, as those from Item do.
    names.push_back(object ? *AsString(object->Find("Name")->value) : "?");
  }
  return names;
}

// A failure in writing, reading or the list layout comes back in the same form, so a refusal test
// has to match the message to know which step refused.
Result<ClassList> ThroughBytes(const Value& list) {
  Result<std::string> bytes = WriteStream(list);
  if (!bytes) return Failure{bytes.Error()};
  Result<Value> root = ReadStream(bytes.Value());
  if (!root) return Failure{root.Error()};
  return ReadClassList(root.Value());
}

TEST(GenericListTest, ItemsReadBackWithoutTheSpareSlots) {
  struct Case {
    std::vector<std::string> names;
    std::int32_t capacity;
    std::int32_t readCapacity;  // what the backing array holds
  };
  // Three items in 4 slots leave one null, and one item in 300 leaves 299, enough to need the null
  // record with a four-byte count. Capacity 1 is too small for two items, so the backing array
  // gets 2 slots and the capacity reads back as 2.
  const Case cases[] = {{{}, 0, 0}, {{"lamp", "rope", "tent"}, 4, 4}, {{"lamp"}, 300, 300}, {{"lamp", "rope"}, 1, 2}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.capacity);
    ClassList list{.capacity = test.capacity, .version = 7};
    for (const std::string& name : test.names) list.items.push_back(Item(name));
    const Value root = MakeClassList("shop.Item", "Shop", std::move(list));
    EXPECT_EQ(AsClass(root)->name, "System.Collections.Generic.List`1[[shop.Item, Shop]]");
    Result<ClassList> back = ThroughBytes(root);
    ASSERT_TRUE(back.Ok()) << back.Error();
    EXPECT_EQ(NamesOf(back.Value()), test.names);
    EXPECT_EQ(back->capacity, test.readCapacity);
    EXPECT_EQ(back->version, 7);
  }
}

TEST(GenericListTest, ShapesThatAreNoListAreRefused) {
  auto withSize = [](std::int32_t size) {
    Value root = MakeClassList("shop.Item", "Shop", {.items = {Item("lamp")}, .capacity = 2});
    // members[1] is _size. Overwriting it leaves the array at two slots, the lamp and a null, so
    // only the size can be wrong.
    std::get<std::shared_ptr<ClassObject>>(root)->members[1].value = Primitive::Int32(size);
    return root;
  };
  Value noVersion = withSize(1);
  // Drops _version, the last member. The size of 1 stays valid, so the missing member is the only
  // reason to refuse.
  std::get<std::shared_ptr<ClassObject>>(noVersion)->members.pop_back();
  const Value plainClass = Item("lamp");
  const struct {
    const char* label;
    Value root;
    const char* reason;
  } cases[] = {
      {"size past the slots", withSize(3), "size 3 does not fit its 2 slots"},
      {"negative size", withSize(-1), "size -1 does not fit"},
      {"no change count", noVersion, "needs _items (an array), _size and _version"},
      {"another class", plainClass, "not a generic list"},
      {"a string", std::string("lamp"), "not a generic list"},
  };
  // Size 2 equals the slot count, the largest that fits, even though the second slot is null.
  ASSERT_TRUE(ThroughBytes(withSize(2)).Ok()) << "a null inside the size is the item layout's to refuse";
  for (const auto& test : cases) {
    SCOPED_TRACE(test.label);
    Result<ClassList> result = ThroughBytes(test.root);
    ASSERT_FALSE(result.Ok());
    EXPECT_NE(result.Error().find(test.reason), std::string::npos) << result.Error();
  }
}

TEST(GenericListTest, CapacityGrowsAsAListDoesOnAdds) {
  // An empty list has no slots, the first add makes 4, and a full array then doubles: the 5th item
  // gives 8, the 9th gives 16, and 1000 items end at 1024.
  const std::pair<std::size_t, std::int32_t> shapes[] = {{0, 0}, {1, 4}, {4, 4}, {5, 8}, {9, 16}, {1000, 1024}};
  for (auto [count, capacity] : shapes) EXPECT_EQ(CapacityAfterAdds(count), capacity) << count;
}

}  // namespace
}  // namespace engine::nrbf
