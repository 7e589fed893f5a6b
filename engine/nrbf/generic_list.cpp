/*
 * Converts between a plain ClassList and the object graph of a serialised generic list.
 * MakeClassList pads the items with nulls up to the capacity and wraps them in a class object with
 * three members; ReadClassList checks those members and cuts the padding off again. The capacity
 * is not a member of its own: it is the length of the _items array, in both directions.
 */
#include "engine/nrbf/generic_list.h"

#include <algorithm>
#include <memory>
#include <string>

namespace engine::nrbf {

namespace {

// The list's full name is this, the element's full name and library, then "]]".
constexpr std::string_view LIST_CLASS_PREFIX = "System.Collections.Generic.List`1[[";

}  // namespace

// A count of 4 still gives 4, while 5 gives 8.
std::int32_t CapacityAfterAdds(std::size_t count) {
  if (count == 0) return 0;
  std::size_t capacity = 4;
  while (capacity < count) capacity *= 2;
  return static_cast<std::int32_t>(capacity);
}

Value MakeClassList(std::string_view elementClass, std::string_view library, ClassList list) {
  const std::string element(elementClass);
  const std::string libraryName(library);
  // Taken before the items are moved out below, since _size must hold the number of real items and
  // not of slots.
  const std::size_t count = list.items.size();
  auto items = std::make_shared<ArrayObject>();
  items->element = TypeInfo::UserClass(element, libraryName);
  items->items = std::move(list.items);
  // Five items with a capacity of 8 get three nulls. A negative capacity counts as 0, and the
  // larger of capacity and count wins, so resize never cuts items off.
  items->items.resize(std::max<std::size_t>(static_cast<std::size_t>(std::max(list.capacity, 0)), count), Null{});

  auto root = std::make_shared<ClassObject>();
  // For element "Game.Item" and library "Lib" the name ends in "[[Game.Item, Lib]]".
  root->name = std::string(LIST_CLASS_PREFIX) + element + ", " + libraryName + "]]";
  root->members = {
      {"_items", TypeInfo::UserClass(element + "[]", libraryName), std::move(items)},
      {"_size", TypeInfo::Of(PrimitiveType::Int32), Primitive::Int32(static_cast<std::int32_t>(count))},
      {"_version", TypeInfo::Of(PrimitiveType::Int32), Primitive::Int32(list.version)},
  };
  return root;
}

Result<ClassList> ReadClassList(const Value& root) {
  const ClassObject* list = AsClass(root);
  // Only the start of the name is compared, so a list of any element class is accepted.
  if (!list || !list->name.starts_with(LIST_CLASS_PREFIX)) return Failure{"the root object is not a generic list"};
  const Member* itemsMember = list->Find("_items");
  const ArrayObject* items = itemsMember ? AsArray(itemsMember->value) : nullptr;
  const Primitive* size = list->FindPrimitive("_size", PrimitiveType::Int32);
  const Primitive* version = list->FindPrimitive("_version", PrimitiveType::Int32);
  if (!items || !size || !version) return Failure{"the list needs _items (an array), _size and _version"};
  // The copy below ends at begin() + size, so a size that is negative or above the slot count
  // would run outside the array.
  if (size->integer < 0 || static_cast<std::size_t>(size->integer) > items->items.size()) {
    return Failure{"the list's size " + std::to_string(size->integer) + " does not fit its " +
                   std::to_string(items->items.size()) + " slots"};
  }
  const auto count = static_cast<std::ptrdiff_t>(size->integer);
  // The capacity comes from the slot count, so passing the result to MakeClassList gives an array
  // of the same length. Slots past _size are left out unchecked.
  return ClassList{.items = std::vector<Value>(items->items.begin(), items->items.begin() + count),
                   .capacity = static_cast<std::int32_t>(items->items.size()),
                   .version = static_cast<std::int32_t>(version->integer)};
}

}  // namespace engine::nrbf
