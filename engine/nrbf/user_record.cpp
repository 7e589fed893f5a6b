/*
 * Converts the player record to and from a record stream by way of the generic object graph.
 * Writing builds one class object with four typed members and hands it to the stream writer;
 * reading parses the whole stream, checks the root's class and picks the members out by name. Bad
 * input comes back as a Failure, and no partly filled record is returned.
 */
#include "engine/nrbf/user_record.h"

#include <memory>

#include "engine/nrbf/record.h"
#include "engine/nrbf/save_names.h"
#include "engine/nrbf/stream_reader.h"
#include "engine/nrbf/stream_writer.h"

namespace engine::nrbf {

namespace {

// A missing member gives null, so the caller can handle it together with a value that AsPrimitive
// does not accept.
const Primitive* FindPrimitive(const ClassObject& object, std::string_view name, PrimitiveType type) {
  const Member* member = object.Find(name);
  return member ? AsPrimitive(member->value, type) : nullptr;
}

}  // namespace

std::string WriteUserRecord(const UserRecord& record) {
  auto object = std::make_shared<ClassObject>();
  object->name = USER_DATA_CLASS;
  object->library = SAVE_LIBRARY;
  object->members = {
      {"Coins", TypeInfo::Of(PrimitiveType::Double), Primitive::Double(record.coins)},
      {"Level", TypeInfo::Of(PrimitiveType::Int32), Primitive::Int32(record.level)},
      {"Stage", TypeInfo::Of(PrimitiveType::Int32), Primitive::Int32(record.stage)},
      {"StageProgress", TypeInfo::Of(PrimitiveType::Single), Primitive::Single(record.stageProgress)},
  };
  // Cannot fail: every member holds the primitive it declares.
  return WriteStream(Value{std::move(object)}).Value();
}

Result<UserRecord> ReadUserRecord(std::string_view bytes) {
  Result<Value> root = ReadStream(bytes);
  if (!root) return Failure{root.Error()};
  // Points into root, as do the primitives found below, so root must live until the values are
  // copied out.
  const ClassObject* object = AsClass(root.Value());
  if (!object || !IsClassNamed(object->name, "UserData")) return Failure{"the root object is not a UserData"};
  const Primitive* coins = FindPrimitive(*object, "Coins", PrimitiveType::Double);
  const Primitive* level = FindPrimitive(*object, "Level", PrimitiveType::Int32);
  const Primitive* stage = FindPrimitive(*object, "Stage", PrimitiveType::Int32);
  const Primitive* progress = FindPrimitive(*object, "StageProgress", PrimitiveType::Single);
  if (!coins || !level || !stage || !progress) {
    return Failure{"UserData needs Coins (double), Level, Stage (32-bit integers) and StageProgress (single)"};
  }
  // The casts undo the widening into the 64-bit integer and double fields; a Single held as a
  // double returns to the same float.
  return UserRecord{
      .coins = coins->real,
      .level = static_cast<std::int32_t>(level->integer),
      .stage = static_cast<std::int32_t>(stage->integer),
      .stageProgress = static_cast<float>(progress->real),
  };
}

}  // namespace engine::nrbf
