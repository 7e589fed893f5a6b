#pragma once
// The system library's generic list of class objects as the reference serialiser lays it out: a
// backing array whose length is the list's capacity (the slots past the items hold nulls), the
// item count and the list's change count.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/result.h"
#include "engine/nrbf/record.h"

namespace engine::nrbf {

struct ClassList {
  // The items in order, without the null slots past them.
  std::vector<Value> items;
  std::int32_t capacity = 0;
  std::int32_t version = 0;
};

// The backing store a new list has after `count` additions: 0, then 4, doubling when full.
std::int32_t CapacityAfterAdds(std::size_t count);

// The list object holding `list.items`, each declared as class `elementClass` of `library`. A
// capacity below the item count is taken as that count.
Value MakeClassList(std::string_view elementClass, std::string_view library, ClassList list);

// Needs a root generic list class with _items (an array, nulls allowed only past _size), _size and
// _version. The items are not looked at: that is the caller's layout.
Result<ClassList> ReadClassList(const Value& root);

}  // namespace engine::nrbf
