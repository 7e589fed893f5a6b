/*
 * Turns upgrade levels into the record stream of a generic list and back. Writing builds an object
 * graph, a list class whose _items array holds one class object per record and then nulls up to
 * the capacity, and hands it to WriteStream. Reading gets such a graph from ReadStream, checks it
 * from the root inwards and stops with a Failure at the first mismatch. Namespaces and libraries
 * are matched loosely on reading but written in one fixed form, so a list from a differently named
 * build goes back out under the names in save_names.h.
 */
#include "engine/nrbf/param_list.h"

#include <algorithm>
#include <memory>

#include "engine/nrbf/record.h"
#include "engine/nrbf/save_names.h"
#include "engine/nrbf/stream_reader.h"
#include "engine/nrbf/stream_writer.h"

namespace engine::nrbf {

namespace {

// Null covers both a missing member and one of another type, so callers need a single test.
const Primitive* FindPrimitive(const ClassObject& object, std::string_view name, PrimitiveType type) {
  const Member* member = object.Find(name);
  return member ? AsPrimitive(member->value, type) : nullptr;
}

Value ParamObject(const ParamRecord& param) {
  auto object = std::make_shared<ClassObject>();
  object->name = PARAM_DATA_CLASS;
  object->library = SAVE_LIBRARY;
  object->members = {
      {"Name", TypeInfo::Text(), param.name},
      {"Level", TypeInfo::Of(PrimitiveType::Int32), Primitive::Int32(param.level)},
  };
  return object;
}

Result<ParamRecord> ReadParam(const Value& value, std::size_t index) {
  const std::string where = "list item " + std::to_string(index);
  const ClassObject* object = AsClass(value);
  if (!object || !IsClassNamed(object->name, "ParamData")) return Failure{where + " is not a ParamData"};
  const Member* name = object->Find("Name");
  const Primitive* level = FindPrimitive(*object, "Level", PrimitiveType::Int32);
  // AsString gives null for a Null value, so a record without a name is refused, while an empty
  // text passes.
  if (!name || !AsString(name->value) || !level) {
    return Failure{where + " needs Name (text) and Level (32-bit integer)"};
  }
  return ParamRecord{.name = *AsString(name->value), .level = static_cast<std::int32_t>(level->integer)};
}

}  // namespace

// Five additions give 8, because 4 is too small and doubles once; exactly four stay at 4.
std::int32_t CapacityAfterAdds(std::size_t count) {
  if (count == 0) return 0;
  std::size_t capacity = 4;
  while (capacity < count) capacity *= 2;
  return static_cast<std::int32_t>(capacity);
}

ParamList ParamListAfterAdds(std::vector<ParamRecord> params) {
  // Taken before `params` is moved from, since its size cannot be relied on afterwards.
  const std::size_t count = params.size();
  return {.params = std::move(params),
          .capacity = CapacityAfterAdds(count),
          .version = static_cast<std::int32_t>(count)};
}

std::string WriteParamList(const ParamList& list) {
  const std::string element(PARAM_DATA_CLASS);
  const std::string library(SAVE_LIBRARY);
  auto items = std::make_shared<ArrayObject>();
  items->element = TypeInfo::UserClass(element, library);
  for (const ParamRecord& param : list.params) items->items.push_back(ParamObject(param));
  // A negative capacity becomes 0 before the unsigned cast, which would turn -1 into a huge size.
  // With 5 records, capacity 8 adds 3 nulls and capacity 2 is raised to 5.
  const auto capacity = std::max<std::size_t>(static_cast<std::size_t>(std::max(list.capacity, 0)), list.params.size());
  items->items.resize(capacity, Null{});

  auto root = std::make_shared<ClassObject>();
  root->name = std::string(LIST_CLASS_PREFIX) + element + ", " + library + "]]";
  root->members = {
      {"_items", TypeInfo::UserClass(element + "[]", library), std::move(items)},
      {"_size", TypeInfo::Of(PrimitiveType::Int32), Primitive::Int32(static_cast<std::int32_t>(list.params.size()))},
      {"_version", TypeInfo::Of(PrimitiveType::Int32), Primitive::Int32(list.version)},
  };
  // Cannot fail: every member holds what it declares.
  return WriteStream(Value{std::move(root)}).Value();
}

Result<ParamList> ReadParamList(std::string_view bytes) {
  Result<Value> root = ReadStream(bytes);
  if (!root) return Failure{root.Error()};
  const ClassObject* list = AsClass(root.Value());
  if (!list || !list->name.starts_with(LIST_CLASS_PREFIX)) return Failure{"the root object is not a generic list"};
  const Member* itemsMember = list->Find("_items");
  const ArrayObject* items = itemsMember ? AsArray(itemsMember->value) : nullptr;
  const Primitive* size = FindPrimitive(*list, "_size", PrimitiveType::Int32);
  const Primitive* version = FindPrimitive(*list, "_version", PrimitiveType::Int32);
  if (!items || !size || !version) return Failure{"the list needs _items (an array), _size and _version"};
  // _size may be smaller than the array but not larger, since the loop below indexes the items up
  // to it.
  if (size->integer < 0 || static_cast<std::size_t>(size->integer) > items->items.size()) {
    return Failure{"the list's size " + std::to_string(size->integer) + " does not fit its " +
                   std::to_string(items->items.size()) + " slots"};
  }
  ParamList result{.capacity = static_cast<std::int32_t>(items->items.size()),
                   .version = static_cast<std::int32_t>(version->integer)};
  // Slots from _size on are not looked at; only their number survives, as part of the capacity.
  for (std::size_t i = 0; i < static_cast<std::size_t>(size->integer); ++i) {
    Result<ParamRecord> param = ReadParam(items->items[i], i);
    if (!param) return Failure{param.Error()};
    result.params.push_back(std::move(param.Value()));
  }
  return result;
}

}  // namespace engine::nrbf
