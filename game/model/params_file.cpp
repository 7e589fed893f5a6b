/*
 * Translates between ParamsFile and the bytes of a serialised generic list. Encoding fills a graph
 * of class objects and writes it out; the Encoder keeps that graph and overwrites only its values
 * while the shape stays the same. Decoding reads the graph back, checks each item and fails as a
 * whole on the first bad one. The static Encode runs a fresh Encoder, so both ways share one path.
 */
#include "game/model/params_file.h"

#include <memory>
#include <variant>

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
  // Moved last, because the capacity and version above are taken from its size.
  file.entries = std::move(entries);
  return file;
}

}  // namespace org::vandrel::corvath

namespace org::vandrel::framework::services {

using corvath::ParamsFile;
using engine::nrbf::PrimitiveType;

namespace {

// The member order matters: Encoder::Encode writes the name to members[0] and the level to
// members[1] by position.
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
  // The cast loses nothing, as the member was looked up as Int32.
  return ParamsFile::Entry{*engine::nrbf::AsString(name->value), static_cast<int>(level->integer)};
}

}  // namespace

std::string SaveRecord<ParamsFile>::Encode(const ParamsFile& file) {
  std::string bytes;
  Encoder().Encode(file, bytes);
  return bytes;
}

void SaveRecord<ParamsFile>::Encoder::Encode(const ParamsFile& file, std::string& out) {
  // A null _list means first use. A new version, name or level needs no rebuild, since those
  // values are overwritten below.
  if (!_list || _items.size() != file.entries.size() || _capacity != file.capacity) Rebuild(file);
  for (std::size_t i = 0; i < _items.size(); ++i) {
    // Assigned into the values they replace, which keep their storage.
    _items[i]->members[0].value = file.entries[i].name;
    _items[i]->members[1].value = engine::nrbf::Primitive::Int32(file.entries[i].level);
  }
  _list->members[2].value = engine::nrbf::Primitive::Int32(file.version);  // "_version"
  // Cannot fail: every member holds what it declares.
  engine::nrbf::WriteStream(engine::nrbf::Value{_list}, out);
}

void SaveRecord<ParamsFile>::Encoder::Rebuild(const ParamsFile& file) {
  engine::nrbf::ClassList list{.capacity = file.capacity, .version = file.version};
  _items.clear();
  for (const ParamsFile::Entry& entry : file.entries) {
    engine::nrbf::Value item = ParamObject(entry);
    // Shares the object with the list instead of copying it, so values set through _items later
    // show up in what _list writes. It must come before the item is moved away.
    _items.push_back(std::get<std::shared_ptr<engine::nrbf::ClassObject>>(item));
    list.items.push_back(std::move(item));
  }
  _list = std::get<std::shared_ptr<engine::nrbf::ClassObject>>(
      MakeClassList(corvath::PARAM_DATA_CLASS, corvath::SAVE_LIBRARY, std::move(list)));
  // Kept as the file gave it, even when below the number of entries, because Encode compares it
  // with the file's value; a raised one would force a rebuild on every save.
  _capacity = file.capacity;
}

engine::Result<ParamsFile> SaveRecord<ParamsFile>::Decode(std::string_view bytes) {
  engine::Result<engine::nrbf::Value> root = engine::nrbf::ReadStream(bytes);
  if (!root) return engine::Failure{root.Error()};
  engine::Result<engine::nrbf::ClassList> list = engine::nrbf::ReadClassList(root.Value());
  if (!list) return engine::Failure{list.Error()};
  ParamsFile file{.capacity = list->capacity, .version = list->version};
  for (std::size_t i = 0; i < list->items.size(); ++i) {
    // The index goes into the error text, so a failure names the list item, counted from 0.
    engine::Result<ParamsFile::Entry> entry = ReadEntry(list->items[i], i);
    if (!entry) return engine::Failure{entry.Error()};
    file.entries.push_back(std::move(entry.Value()));
  }
  return file;
}

}  // namespace org::vandrel::framework::services
