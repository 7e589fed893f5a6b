/*
 * Turns a UserData into a stream holding one class object, and back. Encoding builds that object
 * once, refills its four values by position and writes it out. Decoding parses the stream, checks
 * the root's class name and then looks the members up by name and type. A stream that does not
 * parse, a wrong root or a lacking member comes back as a Failure with its reason.
 */
#include "game/model/user_data_record.h"

#include <memory>

#include "engine/nrbf/record.h"
#include "engine/nrbf/stream_reader.h"
#include "engine/nrbf/stream_writer.h"
#include "game/model/save_names.h"

namespace org::vandrel::framework::services {

using engine::nrbf::PrimitiveType;
using pellmoor::models::UserData;

namespace {

// The record's class with its members declared, in their stored order; values come from SetValues.
std::shared_ptr<engine::nrbf::ClassObject> NewUserDataObject() {
  using engine::nrbf::TypeInfo;
  auto object = std::make_shared<engine::nrbf::ClassObject>();
  object->name = corvath::USER_DATA_CLASS;
  object->library = corvath::SAVE_LIBRARY;
  object->members = {
      {"Coins", TypeInfo::Of(PrimitiveType::Double), {}},
      {"Level", TypeInfo::Of(PrimitiveType::Int32), {}},
      {"Stage", TypeInfo::Of(PrimitiveType::Int32), {}},
      {"StageProgress", TypeInfo::Of(PrimitiveType::Single), {}},
  };
  return object;
}

// Members are addressed by index, so the indices and primitive kinds here must follow the list in
// NewUserDataObject. Reordering that list alone would put the level under another name.
void SetValues(engine::nrbf::ClassObject& object, const UserData& data) {
  using engine::nrbf::Primitive;
  object.members[0].value = Primitive::Double(data.Coins());
  object.members[1].value = Primitive::Int32(data.Level());
  object.members[2].value = Primitive::Int32(data.Stage());
  object.members[3].value = Primitive::Single(data.StageProgress());
}

}  // namespace

std::string SaveRecord<UserData>::Encode(const UserData& data) {
  std::string bytes;
  // This encoder lives for one call, so its object is built anew each time; a frequent saver keeps
  // an Encoder of its own.
  Encoder().Encode(data, bytes);
  return bytes;
}

void SaveRecord<UserData>::Encoder::Encode(const UserData& data, std::string& out) {
  if (!_object) _object = NewUserDataObject();
  // All four values are overwritten, so nothing of the previously encoded record is carried over.
  SetValues(*_object, data);
  // Cannot fail: every member holds the primitive it declares.
  engine::nrbf::WriteStream(engine::nrbf::Value{_object}, out);
}

engine::Result<UserData> SaveRecord<UserData>::Decode(std::string_view bytes) {
  engine::Result<engine::nrbf::Value> root = engine::nrbf::ReadStream(bytes);
  if (!root) return engine::Failure{root.Error()};
  const engine::nrbf::ClassObject* object = engine::nrbf::AsClass(root.Value());
  if (!object || !engine::nrbf::IsClassNamed(object->name, "UserData")) {
    return engine::Failure{"the root object is not a UserData"};
  }
  const auto* coins = object->FindPrimitive("Coins", PrimitiveType::Double);
  const auto* level = object->FindPrimitive("Level", PrimitiveType::Int32);
  const auto* stage = object->FindPrimitive("Stage", PrimitiveType::Int32);
  const auto* progress = object->FindPrimitive("StageProgress", PrimitiveType::Single);
  // The type is part of each lookup, so a member has to match in both name and type before its
  // value is read.
  if (!coins || !level || !stage || !progress) {
    return engine::Failure{"UserData needs Coins (double), Level, Stage (32-bit integers) and StageProgress (single)"};
  }
  // The casts return to the types the lookups asked for, Int32 and Single, so the values fit.
  // Ranges are not checked here: a stored level of 0 passes through, and the controller's repair
  // raises it to 1.
  return UserData::FromValues(coins->real, static_cast<int>(level->integer), static_cast<int>(stage->integer),
                              static_cast<float>(progress->real));
}

}  // namespace org::vandrel::framework::services
