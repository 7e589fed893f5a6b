#include "engine/nrbf/stream_writer.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/nrbf/byte_writer.h"
#include "engine/nrbf/record_type.h"

namespace engine::nrbf {

namespace {

std::uint8_t Code(RecordType type) { return static_cast<std::uint8_t>(type); }

// The library a value's own type lives in, as the reference serialiser sees it; empty for the
// system library (strings, primitives, arrays of system types).
const std::string& LibraryOf(const Value& value) {
  static const std::string none;
  if (const ClassObject* object = AsClass(value)) return object->library;
  if (const ArrayObject* array = AsArray(value)) {
    if (array->element.kind == BinaryType::Class) return array->element.library;
  }
  return none;
}

// A list whose first N items live in place and only the rest on the heap: the bookkeeping of a
// record of a few objects, written many times a minute, then allocates nothing.
template <class T, std::size_t N>
class SmallList {
 public:
  void PushBack(T item) {
    if (_size < N) _first[_size] = std::move(item);
    else _more.push_back(std::move(item));
    ++_size;
  }
  std::size_t Size() const { return _size; }
  T& operator[](std::size_t index) { return index < N ? _first[index] : _more[index - N]; }

 private:
  std::array<T, N> _first{};
  std::vector<T> _more;
  std::size_t _size = 0;
};

// The ids of the nodes seen so far: the first few searched in place, the rest in a hash map, so a
// small record allocates nothing here and a big one stays quick.
class NodeIds {
 public:
  // 0 when `node` has no id yet.
  std::int32_t Find(const void* node) const {
    for (std::size_t i = 0; i < std::min(_count, IN_PLACE); ++i)
      if (_first[i].first == node) return _first[i].second;
    auto found = _rest.find(node);
    return found == _rest.end() ? 0 : found->second;
  }
  void Add(const void* node, std::int32_t id) {
    if (_count < IN_PLACE) _first[_count] = {node, id};
    else _rest.emplace(node, id);
    ++_count;
  }

 private:
  static constexpr std::size_t IN_PLACE = 32;
  std::array<std::pair<const void*, std::int32_t>, IN_PLACE> _first{};
  std::size_t _count = 0;
  std::unordered_map<const void*, std::int32_t> _rest;
};

// Two class objects share a class record when everything the record says is equal.
bool SameShape(const ClassObject& a, const ClassObject& b) {
  if (a.name != b.name || a.library != b.library || a.members.size() != b.members.size()) return false;
  for (std::size_t i = 0; i < a.members.size(); ++i) {
    const Member& x = a.members[i];
    const Member& y = b.members[i];
    if (x.name != y.name || x.type.kind != y.type.kind || x.type.primitive != y.type.primitive ||
        x.type.className != y.type.className || x.type.library != y.type.library)
      return false;
  }
  return true;
}

class Writer {
 public:
  explicit Writer(std::string buffer) : _out(std::move(buffer)) {}

  // False with the problem in Error() when the graph cannot be written.
  bool Run(const Value& root) {
    if (!AsClass(root) && !AsArray(root) && !AsString(root)) return Fail("the root must be an object");
    _out.Reserve(INITIAL_BYTES);
    _out.WriteByte(Code(RecordType::SerializedStreamHeader));
    _out.WriteInt32(1);
    _out.WriteInt32(-1);
    _out.WriteInt32(1);
    _out.WriteInt32(0);
    if (const std::string* text = AsString(root)) {
      WriteText(*text);
    } else {
      ReferenceTo(root);
    }
    for (std::size_t next = 0; next < _queue.Size(); ++next) {
      // Moved out first: writing it may queue more.
      auto [value, id] = std::move(_queue[next]);
      const bool ok = AsClass(value) ? WriteClass(*AsClass(value), id) : WriteArray(*AsArray(value), id);
      if (!ok) return false;
    }
    _out.WriteByte(Code(RecordType::MessageEnd));
    return true;
  }
  std::string TakeBytes() { return _out.Take(); }
  const std::string& Error() const { return _error; }

 private:
  bool Fail(std::string problem) {
    _error = std::move(problem);
    return false;
  }

  // The id of a class or array node, scheduling it on first sight.
  std::int32_t ReferenceTo(const Value& value) {
    const void* node = AsClass(value) ? static_cast<const void*>(AsClass(value)) : AsArray(value);
    if (const std::int32_t known = _ids.Find(node)) return known;
    const std::int32_t id = _nextId++;
    _ids.Add(node, id);
    _queue.PushBack({value, id});
    return id;
  }

  // Names point into the value being written, which outlives the run.
  std::int32_t LibraryId(const std::string& name) {
    for (std::size_t i = 0; i < _libraries.Size(); ++i)
      if (_libraries[i].first == name) return _libraries[i].second;
    const std::int32_t id = _nextId++;
    _libraries.PushBack({name, id});
    _out.WriteByte(Code(RecordType::BinaryLibrary));
    _out.WriteInt32(id);
    _out.WriteString(name);
    return id;
  }

  // The id of the first object written with the shape of `object`; 0 when it is the first.
  std::int32_t ShapeId(const ClassObject& object, std::int32_t id) {
    for (std::size_t i = 0; i < _shapes.Size(); ++i)
      if (SameShape(*_shapes[i].first, object)) return _shapes[i].second;
    _shapes.PushBack({&object, id});
    return 0;
  }

  void WriteText(const std::string& text) {
    _out.WriteByte(Code(RecordType::BinaryObjectString));
    _out.WriteInt32(_nextId++);
    _out.WriteString(text);
  }

  bool WriteClass(const ClassObject& object, std::int32_t id) {
    // Library records must come before the class record that names them.
    if (!object.library.empty()) LibraryId(object.library);
    for (const Member& member : object.members) {
      if (member.type.kind == BinaryType::Class) LibraryId(member.type.library);
      const std::string& valueLibrary = LibraryOf(member.value);
      if (member.type.kind != BinaryType::Primitive && !valueLibrary.empty()) LibraryId(valueLibrary);
    }
    if (const std::int32_t first = ShapeId(object, id)) {
      _out.WriteByte(Code(RecordType::ClassWithId));
      _out.WriteInt32(id);
      _out.WriteInt32(first);
    } else {
      WriteClassHeader(object, id);
    }
    for (const Member& member : object.members) {
      if (member.type.kind == BinaryType::Primitive) {
        if (!WriteRaw(member.type.primitive, member.value)) {
          return Fail("member " + member.name + " of " + object.name + " does not hold its declared primitive");
        }
      } else if (!WriteValue(member.value)) {
        return false;
      }
    }
    return true;
  }

  void WriteClassHeader(const ClassObject& object, std::int32_t id) {
    const bool system = object.library.empty();
    _out.WriteByte(Code(system ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes));
    _out.WriteInt32(id);
    _out.WriteString(object.name);
    _out.WriteInt32(static_cast<std::int32_t>(object.members.size()));
    for (const Member& member : object.members) _out.WriteString(member.name);
    for (const Member& member : object.members) _out.WriteByte(static_cast<std::uint8_t>(member.type.kind));
    for (const Member& member : object.members) WriteTypeDetails(member.type);
    if (!system) _out.WriteInt32(LibraryId(object.library));
  }

  void WriteTypeDetails(const TypeInfo& type) {
    switch (type.kind) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: _out.WriteByte(static_cast<std::uint8_t>(type.primitive)); break;
      case BinaryType::SystemClass: _out.WriteString(type.className); break;
      case BinaryType::Class:
        _out.WriteString(type.className);
        _out.WriteInt32(LibraryId(type.library));
        break;
      default: break;
    }
  }

  bool WriteArray(const ArrayObject& array, std::int32_t id) {
    const TypeInfo& element = array.element;
    const auto length = static_cast<std::int32_t>(array.items.size());
    if (element.kind == BinaryType::Primitive) {
      _out.WriteByte(Code(RecordType::ArraySinglePrimitive));
      _out.WriteInt32(id);
      _out.WriteInt32(length);
      _out.WriteByte(static_cast<std::uint8_t>(element.primitive));
      for (const Value& item : array.items) {
        if (!WriteRaw(element.primitive, item)) return Fail("an item of a primitive array does not hold its type");
      }
      return true;
    }
    if (element.kind == BinaryType::String || element.kind == BinaryType::Object) {
      const bool text = element.kind == BinaryType::String;
      _out.WriteByte(Code(text ? RecordType::ArraySingleString : RecordType::ArraySingleObject));
      _out.WriteInt32(id);
      _out.WriteInt32(length);
    } else {
      if (element.kind == BinaryType::Class) LibraryId(element.library);
      _out.WriteByte(Code(RecordType::BinaryArray));
      _out.WriteInt32(id);
      _out.WriteByte(ARRAY_SHAPE_SINGLE);
      _out.WriteInt32(1);
      _out.WriteInt32(length);
      _out.WriteByte(static_cast<std::uint8_t>(element.kind));
      WriteTypeDetails(element);
    }
    std::int32_t nulls = 0;
    for (const Value& item : array.items) {
      if (std::holds_alternative<Null>(item)) {
        ++nulls;
        continue;
      }
      WriteNulls(nulls);
      nulls = 0;
      if (!WriteValue(item)) return false;
    }
    WriteNulls(nulls);
    return true;
  }

  void WriteNulls(std::int32_t count) {
    if (count == 1) {
      _out.WriteByte(Code(RecordType::ObjectNull));
    } else if (count > 1 && count < 256) {
      _out.WriteByte(Code(RecordType::ObjectNullMultiple256));
      _out.WriteByte(static_cast<std::uint8_t>(count));
    } else if (count >= 256) {
      _out.WriteByte(Code(RecordType::ObjectNullMultiple));
      _out.WriteInt32(count);
    }
  }

  // A member or item value that is not declared primitive.
  bool WriteValue(const Value& value) {
    if (std::holds_alternative<Null>(value)) {
      _out.WriteByte(Code(RecordType::ObjectNull));
    } else if (const auto* primitive = std::get_if<Primitive>(&value)) {
      _out.WriteByte(Code(RecordType::MemberPrimitiveTyped));
      _out.WriteByte(static_cast<std::uint8_t>(primitive->type));
      return WriteRaw(primitive->type, value) || Fail("a value has no primitive type");
    } else if (const std::string* text = AsString(value)) {
      WriteText(*text);
    } else {
      _out.WriteByte(Code(RecordType::MemberReference));
      _out.WriteInt32(ReferenceTo(value));
    }
    return true;
  }

  // A primitive value without a record around it; false when `value` is not of `type`.
  bool WriteRaw(PrimitiveType type, const Value& value) {
    const Primitive* primitive = AsPrimitive(value, type);
    if (!primitive) return false;
    const std::int64_t integer = primitive->integer;
    switch (type) {
      case PrimitiveType::Boolean: _out.WriteByte(integer != 0); break;
      case PrimitiveType::Byte:
      case PrimitiveType::SByte: _out.WriteByte(static_cast<std::uint8_t>(integer)); break;
      case PrimitiveType::Char: _out.WriteChar(integer); break;
      case PrimitiveType::Decimal: _out.WriteString(primitive->text); break;
      case PrimitiveType::Double: _out.WriteDouble(primitive->real); break;
      case PrimitiveType::Single: _out.WriteSingle(static_cast<float>(primitive->real)); break;
      case PrimitiveType::Int16:
      case PrimitiveType::UInt16: _out.WriteInt16(static_cast<std::int16_t>(integer)); break;
      case PrimitiveType::Int32:
      case PrimitiveType::UInt32: _out.WriteInt32(static_cast<std::int32_t>(integer)); break;
      case PrimitiveType::Int64:
      case PrimitiveType::UInt64:
      case PrimitiveType::TimeSpan:
      case PrimitiveType::DateTime: _out.WriteInt64(integer); break;
      default: return false;
    }
    return true;
  }

  // Room for a small record's bytes at once, instead of growing to it step by step.
  static constexpr std::size_t INITIAL_BYTES = 512;

  ByteWriter _out;
  std::int32_t _nextId = 1;
  NodeIds _ids;
  SmallList<std::pair<std::string_view, std::int32_t>, 8> _libraries;
  // The first object of each shape, whose class record later ones point to.
  SmallList<std::pair<const ClassObject*, std::int32_t>, 8> _shapes;
  // Nodes to write, in the order their ids were given.
  SmallList<std::pair<Value, std::int32_t>, 32> _queue;
  std::string _error;
};

}  // namespace

Result<std::string> WriteStream(const Value& root) {
  std::string bytes;
  Result<bool> written = WriteStream(root, bytes);
  if (!written) return Failure{written.Error()};
  return bytes;
}

Result<bool> WriteStream(const Value& root, std::string& out) {
  Writer writer(std::move(out));
  const bool ok = writer.Run(root);
  out = writer.TakeBytes();
  if (ok) return true;
  out.clear();
  return Failure{writer.Error()};
}

}  // namespace engine::nrbf
