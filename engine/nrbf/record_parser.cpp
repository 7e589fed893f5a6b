/*
 * Reads a record stream in one forward pass into a flat table of raw objects by id, without
 * following references. The header gives the root id and the version; after it, records are taken
 * until the end marker. Objects written inline inside others are parsed recursively but land in
 * the same table, leaving only their id in the slot. Libraries and class shapes are remembered as
 * they pass, because later records name them by id, so each must come before its first use. Reads
 * return false on failure while the reader holds the message, which becomes a Failure once, at the
 * top.
 */
#include "engine/nrbf/record_parser.h"

#include <algorithm>

#include "engine/nrbf/byte_reader.h"
#include "engine/nrbf/record_type.h"

namespace engine::nrbf {

namespace {

// Codes 17 and 18 (Null and String) are in the enum but carry no inline value, and 4 is not in the
// enum, so all three are refused before a cast to PrimitiveType.
bool IsPrimitiveValueType(std::uint8_t code) {
  return code >= 1 && code <= 16 && code != 4;
}

// The fewest bytes one value of the type takes, to bound a primitive array by what is left.
std::size_t SmallestSize(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16: return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single: return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime: return 8;
    default: return 1;
  }
}

// Holds the state of one parse. An instance serves a single Run, which moves the finished table
// out.
class Parser {
 public:
  explicit Parser(std::string_view bytes) : _in(bytes) {}

  Result<RawStream> Run() {
    if (!ReadHeader() || !ReadBody()) return Failure{_in.Error()};
    // The root id comes with the header, but its object can only be looked up once the body is
    // read. Since ReserveId refuses 0, a root id of 0 ends here too.
    if (!_stream.objects.count(_stream.rootId)) {
      return Failure{"the root object " + std::to_string(_stream.rootId) + " is not in the data"};
    }
    return std::move(_stream);
  }

 private:
  bool ReadHeader() {
    std::uint8_t type = 0;
    std::int32_t headerId = 0, major = 0, minor = 0;
    if (!_in.ReadByte(type)) return false;
    if (type != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) {
      return _in.Fail("the data does not start with a stream header");
    }
    // The integers are read in stream order; headerId is read to move past it and is not checked.
    if (!_in.ReadInt32(_stream.rootId) || !_in.ReadInt32(headerId) || !_in.ReadInt32(major) ||
        !_in.ReadInt32(minor)) {
      return false;
    }
    if (major != 1 || minor != 0) {
      return _in.Fail("unsupported version " + std::to_string(major) + "." + std::to_string(minor));
    }
    return true;
  }

  // Stops at the end marker and leaves whatever follows it unread. Nulls and references are
  // refused at this level, since they fall through to ReadObject, which accepts only records that
  // define an object.
  bool ReadBody() {
    for (;;) {
      std::uint8_t type = 0;
      if (!_in.ReadByte(type)) return false;
      switch (static_cast<RecordType>(type)) {
        case RecordType::MessageEnd: return true;
        case RecordType::BinaryLibrary:
          if (!ReadLibrary()) return false;
          break;
        default: {
          std::int32_t id = 0;
          if (!ReadObject(type, 0, id)) return false;
        }
      }
    }
  }

  bool ReadLibrary() {
    std::int32_t id = 0;
    std::string name;
    if (!_in.ReadInt32(id) || !_in.ReadString(name)) return false;
    if (!_libraries.emplace(id, std::move(name)).second) {
      return _in.Fail("library id " + std::to_string(id) + " appears twice");
    }
    return true;
  }

  bool FindLibrary(std::int32_t id, std::string& name) {
    auto found = _libraries.find(id);
    if (found == _libraries.end()) return _in.Fail("unknown library id " + std::to_string(id));
    name = found->second;
    return true;
  }

  // A record that defines an object with an id: a class, an array or a string.
  bool ReadObject(std::uint8_t type, int depth, std::int32_t& id) {
    // Top-level objects have depth 0 and ReadValue adds one per inline object, so depth 100 still
    // parses and 101 fails. This bounds the recursion from ReadObject through ReadValue and back.
    if (depth > MAX_DEPTH) return _in.Fail("objects are nested too deeply");
    switch (static_cast<RecordType>(type)) {
      case RecordType::ClassWithId: return ReadClassWithId(depth, id);
      case RecordType::SystemClassWithMembersAndTypes: return ReadClassWithTypes(true, depth, id);
      case RecordType::ClassWithMembersAndTypes: return ReadClassWithTypes(false, depth, id);
      case RecordType::BinaryObjectString: {
        std::string text;
        if (!_in.ReadInt32(id) || !ReserveId(id) || !_in.ReadString(text)) return false;
        _stream.objects[id] = std::move(text);
        return true;
      }
      case RecordType::BinaryArray: return ReadBinaryArray(depth, id);
      case RecordType::ArraySinglePrimitive: return ReadPrimitiveArray(id);
      case RecordType::ArraySingleObject: return ReadSimpleArray(TypeInfo{.kind = BinaryType::Object}, depth, id);
      case RecordType::ArraySingleString: return ReadSimpleArray(TypeInfo::Text(), depth, id);
      case RecordType::SystemClassWithMembers:
      case RecordType::ClassWithMembers:
        return _in.Fail("record type " + std::to_string(type) + " (a class without member types) is not supported");
      default: return _in.Fail("unexpected record type " + std::to_string(type));
    }
  }

  // Enters an empty placeholder before the object's content is read, so an inline child that
  // reuses its parent's id is caught as a duplicate. The finished object later replaces the
  // placeholder through objects[id].
  bool ReserveId(std::int32_t id) {
    if (id == 0) return _in.Fail("object id 0 is not allowed");
    if (!_stream.objects.emplace(id, RawObject{}).second) {
      return _in.Fail("object id " + std::to_string(id) + " appears twice");
    }
    return true;
  }

  bool ReadClassWithId(int depth, std::int32_t& id) {
    std::int32_t metadataId = 0;
    if (!_in.ReadInt32(id) || !_in.ReadInt32(metadataId) || !ReserveId(id)) return false;
    auto shape = _shapes.find(metadataId);
    if (shape == _shapes.end()) {
      return _in.Fail("a class refers to unknown class data of object " + std::to_string(metadataId));
    }
    return ReadClassValues(shape->second, depth, id);
  }

  bool ReadClassWithTypes(bool system, int depth, std::int32_t& id) {
    auto shape = std::make_shared<ClassShape>();
    std::int32_t count = 0;
    if (!_in.ReadInt32(id) || !ReserveId(id) || !_in.ReadString(shape->name) || !_in.ReadInt32(count)) return false;
    // Each member takes at least a name byte and a type byte.
    if (count < 0 || static_cast<std::size_t>(count) > _in.Remaining() / 2) {
      return _in.Fail("member count " + std::to_string(count) + " does not fit the data");
    }
    shape->memberNames.resize(count);
    shape->memberTypes.resize(count);
    // The stream holds all names, then all kind bytes, then the details of those kinds that have
    // them, so the members are walked three times. Merging the loops would read the bytes in the
    // wrong order.
    for (std::string& name : shape->memberNames) {
      if (!_in.ReadString(name)) return false;
    }
    for (TypeInfo& type : shape->memberTypes) {
      std::uint8_t kind = 0;
      if (!_in.ReadByte(kind)) return false;
      if (kind > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
        return _in.Fail("unknown member type " + std::to_string(kind));
      }
      type.kind = static_cast<BinaryType>(kind);
    }
    for (TypeInfo& type : shape->memberTypes) {
      if (!ReadTypeDetails(type)) return false;
    }
    // The class's own library id comes after the member details; a system class has none and keeps
    // `library` empty.
    if (!system) {
      std::int32_t libraryId = 0;
      if (!_in.ReadInt32(libraryId) || !FindLibrary(libraryId, shape->library)) return false;
    }
    return ReadClassValues(std::move(shape), depth, id);
  }

  // The extra data that follows some kinds of declared type.
  bool ReadTypeDetails(TypeInfo& type) {
    switch (type.kind) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: {
        std::uint8_t code = 0;
        if (!_in.ReadByte(code)) return false;
        if (!IsPrimitiveValueType(code)) return _in.Fail("unknown primitive type " + std::to_string(code));
        type.primitive = static_cast<PrimitiveType>(code);
        return true;
      }
      case BinaryType::SystemClass: return _in.ReadString(type.className);
      case BinaryType::Class: {
        std::int32_t libraryId = 0;
        return _in.ReadString(type.className) && _in.ReadInt32(libraryId) && FindLibrary(libraryId, type.library);
      }
      default: return true;
    }
  }

  bool ReadClassValues(std::shared_ptr<const ClassShape> shape, int depth, std::int32_t id) {
    // Registered before the values are read, because a member may hold an inline object of the
    // same class, as in a chain of nodes, that names this id for its layout. ClassWithId objects
    // are registered too, so a later record may name either kind.
    _shapes[id] = shape;
    RawClass object{.shape = shape};
    // A reused shape can list more members than there are bytes left. Each member takes at least
    // one byte, so reserving more than the remaining bytes would be wasted.
    object.values.reserve(std::min(shape->memberTypes.size(), _in.Remaining()));
    for (const TypeInfo& type : shape->memberTypes) {
      RawValue value;
      // Primitive members are bare bytes with no record code in front; the other kinds, strings
      // included, start with one and go through ReadValue.
      if (type.kind == BinaryType::Primitive) {
        Primitive primitive;
        if (!ReadPrimitive(type.primitive, primitive)) return false;
        value = std::move(primitive);
      } else {
        std::size_t nulls = 0;
        if (!ReadValue(depth, false, value, nulls)) return false;
      }
      object.values.push_back(std::move(value));
    }
    _stream.objects[id] = std::move(object);
    return true;
  }

  bool ReadPrimitive(PrimitiveType type, Primitive& value) {
    value.type = type;
    std::uint8_t byte = 0;
    std::int16_t int16 = 0;
    std::int32_t int32 = 0;
    float single = 0;
    bool ok = true;
    switch (type) {
      case PrimitiveType::Boolean:
        ok = _in.ReadByte(byte);
        value.integer = byte != 0;
        break;
      case PrimitiveType::Byte:
        ok = _in.ReadByte(byte);
        value.integer = byte;
        break;
      case PrimitiveType::SByte:
        ok = _in.ReadByte(byte);
        value.integer = static_cast<std::int8_t>(byte);
        break;
      case PrimitiveType::Char: ok = _in.ReadChar(value.integer); break;
      case PrimitiveType::Decimal: ok = _in.ReadString(value.text); break;
      case PrimitiveType::Double: ok = _in.ReadDouble(value.real); break;
      case PrimitiveType::Single:
        ok = _in.ReadSingle(single);
        value.real = single;
        break;
      case PrimitiveType::Int16:
        ok = _in.ReadInt16(int16);
        value.integer = int16;
        break;
      case PrimitiveType::UInt16:
        ok = _in.ReadInt16(int16);
        // Going through the unsigned type keeps large values positive: bytes FF FF arrive as -1
        // and are stored as 65535.
        value.integer = static_cast<std::uint16_t>(int16);
        break;
      case PrimitiveType::Int32:
        ok = _in.ReadInt32(int32);
        value.integer = int32;
        break;
      case PrimitiveType::UInt32:
        ok = _in.ReadInt32(int32);
        value.integer = static_cast<std::uint32_t>(int32);
        break;
      case PrimitiveType::Int64:
      case PrimitiveType::UInt64:
      case PrimitiveType::TimeSpan:
      // UInt64 has no wider type to go to, so values from 2^63 up are held as negative numbers
      // with the same bits.
      case PrimitiveType::DateTime: ok = _in.ReadInt64(value.integer); break;
      default: return _in.Fail("primitive type " + std::to_string(static_cast<int>(type)) + " has no value");
    }
    return ok;
  }

  // A member value or an array item given by a record; `nulls` counts the slots a null record
  // fills (runs of nulls only inside arrays).
  bool ReadValue(int depth, bool inArray, RawValue& value, std::size_t& nulls) {
    for (;;) {
      std::uint8_t type = 0;
      if (!_in.ReadByte(type)) return false;
      switch (static_cast<RecordType>(type)) {
        case RecordType::BinaryLibrary:
          if (!ReadLibrary()) return false;
          // A library record may stand in front of the value that needs it; it fills no slot, so
          // the loop reads on.
          continue;
        case RecordType::ObjectNull:
          value = Null{};
          nulls = 1;
          return true;
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple: return inArray ? ReadNullRun(type, value, nulls)
                                                            : _in.Fail("a run of nulls outside an array");
        case RecordType::MemberReference: {
          std::int32_t id = 0;
          if (!_in.ReadInt32(id)) return false;
          // Kept as an id, since the object may be defined only further on.
          value = ObjectId{id};
          return true;
        }
        case RecordType::MemberPrimitiveTyped: {
          std::uint8_t code = 0;
          Primitive primitive;
          if (!_in.ReadByte(code)) return false;
          if (!IsPrimitiveValueType(code)) return _in.Fail("unknown primitive type " + std::to_string(code));
          if (!ReadPrimitive(static_cast<PrimitiveType>(code), primitive)) return false;
          value = std::move(primitive);
          return true;
        }
        default: {
          std::int32_t id = 0;
          // The inline object goes into the table and the slot gets the same ObjectId a reference
          // would give, so both forms look alike from here on.
          if (!ReadObject(type, depth + 1, id)) return false;
          value = ObjectId{id};
          return true;
        }
      }
    }
  }

  bool ReadNullRun(std::uint8_t type, RawValue& value, std::size_t& nulls) {
    std::int32_t count = 0;
    if (type == static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256)) {
      std::uint8_t small = 0;
      if (!_in.ReadByte(small)) return false;
      count = small;
    } else if (!_in.ReadInt32(count)) {
      return false;
    }
    // A count of zero would reach ReadItems as `nulls` 0, which there means one ordinary value,
    // and would fill a slot the run did not claim.
    if (count <= 0) return _in.Fail("a run of " + std::to_string(count) + " nulls");
    value = Null{};
    nulls = static_cast<std::size_t>(count);
    return true;
  }

  bool ReserveItems(std::int32_t length) {
    if (length < 0) return _in.Fail("negative array length " + std::to_string(length));
    // _items never exceeds the limit, so the subtraction cannot wrap. With 1,000,000 slots taken,
    // 48,576 remain and an array of 50,000 is refused.
    if (static_cast<std::size_t>(length) > MAX_ARRAY_ITEMS - _items) {
      return _in.Fail("arrays hold more than " + std::to_string(MAX_ARRAY_ITEMS) + " items");
    }
    _items += static_cast<std::size_t>(length);
    return true;
  }

  bool ReadBinaryArray(int depth, std::int32_t& id) {
    std::uint8_t shape = 0, kind = 0;
    std::int32_t rank = 0, length = 0;
    if (!_in.ReadInt32(id) || !ReserveId(id) || !_in.ReadByte(shape) || !_in.ReadInt32(rank)) return false;
    // With the rank fixed at 1 and this shape, exactly one length follows and no lower bounds,
    // which the reads below rely on.
    if (shape != ARRAY_SHAPE_SINGLE || rank != 1) {
      return _in.Fail("only one-dimensional arrays counted from zero are supported");
    }
    if (!_in.ReadInt32(length) || !_in.ReadByte(kind)) return false;
    if (kind > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
      return _in.Fail("unknown element type " + std::to_string(kind));
    }
    TypeInfo element{.kind = static_cast<BinaryType>(kind)};
    if (!ReadTypeDetails(element)) return false;
    if (element.kind == BinaryType::Primitive) return ReadPrimitiveItems(element.primitive, length, id);
    return ReadItems(std::move(element), length, depth, id);
  }

  bool ReadPrimitiveArray(std::int32_t& id) {
    std::int32_t length = 0;
    std::uint8_t code = 0;
    if (!_in.ReadInt32(id) || !ReserveId(id) || !_in.ReadInt32(length) || !_in.ReadByte(code)) return false;
    if (!IsPrimitiveValueType(code)) return _in.Fail("unknown primitive type " + std::to_string(code));
    return ReadPrimitiveItems(static_cast<PrimitiveType>(code), length, id);
  }

  bool ReadSimpleArray(TypeInfo element, int depth, std::int32_t& id) {
    std::int32_t length = 0;
    if (!_in.ReadInt32(id) || !ReserveId(id) || !_in.ReadInt32(length)) return false;
    return ReadItems(std::move(element), length, depth, id);
  }

  bool ReadPrimitiveItems(PrimitiveType type, std::int32_t length, std::int32_t id) {
    // Comes first because it refuses negative lengths, which the casts below would turn into huge
    // sizes.
    if (!ReserveItems(length)) return false;
    // Dividing avoids a product that could overflow. Ten Int32 values need 40 bytes; with 39 left,
    // 39 / 4 gives 9 and the array is refused.
    if (static_cast<std::size_t>(length) > _in.Remaining() / SmallestSize(type)) {
      return _in.Fail("an array of " + std::to_string(length) + " values runs past the end");
    }
    RawArray array{.element = TypeInfo::Of(type)};
    array.items.reserve(static_cast<std::size_t>(length));
    for (std::int32_t i = 0; i < length; ++i) {
      Primitive value;
      if (!ReadPrimitive(type, value)) return false;
      array.items.emplace_back(std::move(value));
    }
    _stream.objects[id] = std::move(array);
    return true;
  }

  bool ReadItems(TypeInfo element, std::int32_t length, int depth, std::int32_t id) {
    if (!ReserveItems(length)) return false;
    RawArray array{.element = std::move(element)};
    const auto total = static_cast<std::size_t>(length);
    // Unlike packed primitives, these items may outnumber the bytes left, because one null run
    // fills many slots. A long array is therefore no error here, and only the reservation is
    // capped.
    array.items.reserve(std::min(total, _in.Remaining()));
    while (array.items.size() < total) {
      RawValue value;
      std::size_t nulls = 0;
      if (!ReadValue(depth, true, value, nulls)) return false;
      // An array of 8 with 5 items read has 3 slots free: a run of 3 completes it, and a run of 4
      // fails before anything is inserted.
      if (nulls > total - array.items.size()) return _in.Fail("a run of nulls passes the end of its array");
      if (nulls > 0) {
        array.items.insert(array.items.end(), nulls, Null{});
      } else {
        array.items.push_back(std::move(value));
      }
    }
    _stream.objects[id] = std::move(array);
    return true;
  }

  ByteReader _in;
  RawStream _stream;
  std::unordered_map<std::int32_t, std::string> _libraries;
  std::unordered_map<std::int32_t, std::shared_ptr<const ClassShape>> _shapes;
  std::size_t _items = 0;
};

}  // namespace

Result<RawStream> ParseRecords(std::string_view bytes) { return Parser(bytes).Run(); }

}  // namespace engine::nrbf
