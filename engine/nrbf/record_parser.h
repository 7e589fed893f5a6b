#pragma once
// First half of reading: the records of a stream as a table of objects by id, each member value
// either a plain value or the id of the object it refers to. Resolving the ids into a graph is
// the second half (stream_reader.cpp).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/result.h"
#include "engine/nrbf/record.h"

namespace engine::nrbf {

struct ObjectId {
  std::int32_t id = 0;
};

using RawValue = std::variant<Null, Primitive, ObjectId>;

// What a class record says about its type, shared by later records that name it by id.
struct ClassShape {
  std::string name;
  std::string library;
  std::vector<std::string> memberNames;
  std::vector<TypeInfo> memberTypes;
};

struct RawClass {
  std::shared_ptr<const ClassShape> shape;
  std::vector<RawValue> values;
};

struct RawArray {
  TypeInfo element;
  std::vector<RawValue> items;
};

using RawObject = std::variant<std::string, RawClass, RawArray>;

struct RawStream {
  std::int32_t rootId = 0;
  std::unordered_map<std::int32_t, RawObject> objects;
};

// Every length, count, code and id is checked against the bytes; the failure says what and where.
Result<RawStream> ParseRecords(std::string_view bytes);

}  // namespace engine::nrbf
