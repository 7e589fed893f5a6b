#pragma once
// The object graph of a binary record stream as plain values: class objects with typed members,
// arrays, strings, primitives and nulls. The reader builds it with every reference resolved; the
// writer turns it back into records. Objects are shared by pointer, so an object that the stream
// references twice is one node here and is written once again.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine::nrbf {

// The format's codes for primitive values; the numbers are what the stream carries.
enum class PrimitiveType : std::uint8_t {
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};

// How a member or an array element is declared.
enum class BinaryType : std::uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

// The declared type of a member or of an array's elements.
struct TypeInfo {
  BinaryType kind = BinaryType::Object;
  // For Primitive and PrimitiveArray.
  PrimitiveType primitive = PrimitiveType::Int32;
  // For SystemClass and Class: the full type name ("shop.Item[]").
  std::string className;
  // For Class: the library (assembly) name that holds the type.
  std::string library;

  static TypeInfo Of(PrimitiveType type) { return {.kind = BinaryType::Primitive, .primitive = type}; }
  static TypeInfo Text() { return {.kind = BinaryType::String}; }
  static TypeInfo UserClass(std::string name, std::string library) {
    return {.kind = BinaryType::Class, .className = std::move(name), .library = std::move(library)};
  }
  bool operator==(const TypeInfo&) const = default;
};

// One primitive value with its type. Integer kinds (Boolean, Byte, Char as a code point, the
// signed and unsigned integers, TimeSpan and DateTime ticks) live in `integer`, UInt64 by its bits;
// Single and Double in `real`; Decimal, which the format carries as text, in `text`.
struct Primitive {
  PrimitiveType type = PrimitiveType::Int32;
  std::int64_t integer = 0;
  double real = 0;
  std::string text;

  static Primitive Int32(std::int32_t value) { return {.type = PrimitiveType::Int32, .integer = value}; }
  static Primitive Double(double value) { return {.type = PrimitiveType::Double, .real = value}; }
  static Primitive Single(float value) { return {.type = PrimitiveType::Single, .real = value}; }
  bool operator==(const Primitive&) const = default;
};

struct ClassObject;
struct ArrayObject;

struct Null {
  bool operator==(const Null&) const = default;
};

using Value = std::variant<Null, Primitive, std::string, std::shared_ptr<ClassObject>, std::shared_ptr<ArrayObject>>;

struct Member {
  std::string name;
  TypeInfo type;
  Value value;
};

struct ClassObject {
  // Full type name ("shop.models.Item").
  std::string name;
  // Library (assembly) name; empty for a class of the system library.
  std::string library;
  std::vector<Member> members;

  // The member called `name`, also in the form a compiler gives an automatic property's field
  // ("<Coins>k__BackingField"); null when there is none.
  const Member* Find(std::string_view name) const;
  // The value of member `name` when it is a primitive of `type`; null otherwise.
  const Primitive* FindPrimitive(std::string_view name, PrimitiveType type) const;
};

struct ArrayObject {
  TypeInfo element;
  std::vector<Value> items;
};

// Typed looks at a value; null when it holds something else.
const Primitive* AsPrimitive(const Value& value, PrimitiveType type);
const std::string* AsString(const Value& value);
const ClassObject* AsClass(const Value& value);
const ArrayObject* AsArray(const Value& value);

// Whether a full type name names `shortName` in any namespace ("a.b.Item" for "Item"), so records
// written by another build, under other namespaces, still read.
bool IsClassNamed(std::string_view fullName, std::string_view shortName);

}  // namespace engine::nrbf
