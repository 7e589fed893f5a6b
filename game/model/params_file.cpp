#include "game/model/params_file.h"

#include <memory>

#include "engine/nrbf/generic_list.h"
#include "engine/nrbf/record.h"
#include "engine/nrbf/stream_reader.h"
#include "engine/nrbf/stream_writer.h"
#include "game/model/save_names.h"

namespace org::vandrel::corvath {

ParamsFile ParamsFile::Grown(std::vector<Entry> entries) {
  ParamsFile file;
  file.capacity = engine::nrbf::CapacityAfterAdds(entries.size());
  file.version = static_cast<int>(entries.size());  // one change per Add
  file.entries = std::move(entries);
  return file;
}

}  // namespace org::vandrel::corvath

namespace org::vandrel::framework::services {

using corvath::ParamsFile;
using engine::nrbf::PrimitiveType;

namespace {

engine::nrbf::Value ParamObject(const ParamsFile::Entry& entry) {
  using engine::nrbf::TypeInfo;
  auto object = std::make_shared<engine::nrbf::ClassObject>();
  object->name = corvath::PARAM_DATA_CLASS;
  object->library = corvath::SAVE_LIBRARY;
  object->members = {
      {"Name", TypeInfo::Text(), entry.name},
      {"Level", TypeInfo::Of(PrimitiveType::Int32), engine::nrbf::Primitive::Int32(entry.level)},
  };
  return object;
}

engine::Result<ParamsFile::Entry> ReadEntry(const engine::nrbf::Value& value, std::size_t index) {
  const std::string where = "list item " + std::to_string(index);
  const engine::nrbf::ClassObject* object = engine::nrbf::AsClass(value);
  if (!object || !engine::nrbf::IsClassNamed(object->name, "ParamData")) {
    return engine::Failure{where + " is not a ParamData"};
  }
  const engine::nrbf::Member* name = object->Find("Name");
  const engine::nrbf::Primitive* level = object->FindPrimitive("Level", PrimitiveType::Int32);
  if (!name || !engine::nrbf::AsString(name->value) || !level) {
    return engine::Failure{where + " needs Name (text) and Level (32-bit integer)"};
  }
  return ParamsFile::Entry{*engine::nrbf::AsString(name->value), static_cast<int>(level->integer)};
}

}  // namespace

std::string SaveRecord<ParamsFile>::Encode(const ParamsFile& file) {
  engine::nrbf::ClassList list{.capacity = file.capacity, .version = file.version};
  for (const ParamsFile::Entry& entry : file.entries) list.items.push_back(ParamObject(entry));
  // Cannot fail: every member holds what it declares.
  return engine::nrbf::WriteStream(MakeClassList(corvath::PARAM_DATA_CLASS, corvath::SAVE_LIBRARY, std::move(list)))
      .Value();
}

engine::Result<ParamsFile> SaveRecord<ParamsFile>::Decode(std::string_view bytes) {
  engine::Result<engine::nrbf::Value> root = engine::nrbf::ReadStream(bytes);
  if (!root) return engine::Failure{root.Error()};
  engine::Result<engine::nrbf::ClassList> list = engine::nrbf::ReadClassList(root.Value());
  if (!list) return engine::Failure{list.Error()};
  ParamsFile file{.capacity = list->capacity, .version = list->version};
  for (std::size_t i = 0; i < list->items.size(); ++i) {
    engine::Result<ParamsFile::Entry> entry = ReadEntry(list->items[i], i);
    if (!entry) return engine::Failure{entry.Error()};
    file.entries.push_back(std::move(entry.Value()));
  }
  return file;
}

}  // namespace org::vandrel::framework::services
