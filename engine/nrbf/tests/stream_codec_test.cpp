// The generic graph: what the writer writes the reader gives back, and the reader takes the other
// layouts the format allows.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "engine/nrbf/stream_reader.h"
#include "engine/nrbf/stream_writer.h"
#include "engine/nrbf/tests/stream_builder.h"

namespace engine::nrbf {
namespace {

using testing::StreamBuilder;

// A readable dump of a value tree, to compare graphs and show where they differ.
std::string Describe(const Value& value) {
  // Recurses through members and items, so the graph must have no cycles. A shared node is printed
  // in full at each reference, which means the dump cannot tell sharing from copies; the
  // round-trip test compares addresses for that.
  std::ostringstream out;
  // Seventeen significant digits tell any two different doubles apart; the default six would let
  // small changes pass.
  out.precision(17);
  if (std::holds_alternative<Null>(value)) {
    out << "null";
  } else if (const auto* primitive = std::get_if<Primitive>(&value)) {
    // The number, real and text fields are all printed whatever the type, so a stray value in an
    // unused one shows up. An Int32 of 42 gives p8:42/0/ with nothing after the last slash.
    out << "p" << static_cast<int>(primitive->type) << ":" << primitive->integer << "/" << primitive->real << "/"
        << primitive->text;
  } else if (const std::string* text = AsString(value)) {
    out << '"' << *text << '"';
  } else if (const ClassObject* object = AsClass(value)) {
    out << object->name << "@" << object->library << "{";
    for (const Member& member : object->members) {
      // The declared type is printed beside the value, so a boxed Int32 differs from a member
      // declared as Int32.
      out << member.name << ":" << static_cast<int>(member.type.kind) << "/" << static_cast<int>(member.type.primitive)
          << "/" << member.type.className << "@" << member.type.library << "=" << Describe(member.value) << ";";
    }
    out << "}";
  } else if (const ArrayObject* array = AsArray(value)) {
    out << "[" << static_cast<int>(array->element.kind) << "/" << array->element.className << ":";
    for (const Value& item : array->items) out << Describe(item) << ",";
    out << "]";
  }
  return out.str();
}

// Takes the declared type from the value, so the two cannot disagree. Braces evaluate left to
// right, so value.type is read before the value is moved.
Member Of(std::string name, Primitive value) { return {std::move(name), TypeInfo::Of(value.type), std::move(value)}; }
Member Object(std::string name, Value value) { return {std::move(name), TypeInfo{.kind = BinaryType::Object}, std::move(value)}; }

Value RichGraph() {
  auto leaf = std::make_shared<ClassObject>();
  leaf->name = "Other.Leaf";
  leaf->library = "Other, Version=1.0.0.0";
  leaf->members = {Of("n", Primitive::Int32(-5))};

  auto numbers = std::make_shared<ArrayObject>();
  numbers->element = TypeInfo::Of(PrimitiveType::Int64);
  numbers->items = {Primitive{.type = PrimitiveType::Int64, .integer = INT64_MIN}, Primitive{.type = PrimitiveType::Int64, .integer = 3}};
  auto texts = std::make_shared<ArrayObject>();
  texts->element = TypeInfo::Text();
  // A null next to an empty string: confusing the two changes the dump.
  texts->items = {std::string("a"), Null{}, std::string("")};
  auto mixed = std::make_shared<ArrayObject>();
  mixed->element = TypeInfo{.kind = BinaryType::Object};
  // The leaf has to stay at index 3, where the round-trip test looks for it.
  mixed->items = {Primitive::Double(0.5), Null{}, Null{}, leaf, std::string("ü")};
  // Growing from 5 items to 300 leaves a run of 295 nulls, more than a one-byte count can express.
  mixed->items.resize(300, Null{});
  auto leaves = std::make_shared<ArrayObject>();
  leaves->element = TypeInfo::UserClass("Other.Leaf", leaf->library);
  leaves->items = {leaf, Null{}};

  auto root = std::make_shared<ClassObject>();
  root->name = "Test.Rich";
  root->library = "Test";
  // Many integers sit at an end of their range, where a wrong width or sign shows. The integer
  // field is signed, so UInt64 uses it as a bit pattern and -1 stands for its largest value. The
  // char lies above 0xFFFF and takes four bytes in UTF-8.
  root->members = {
      Of("boolean", {.type = PrimitiveType::Boolean, .integer = 1}),
      Of("byte", {.type = PrimitiveType::Byte, .integer = 255}),
      Of("sbyte", {.type = PrimitiveType::SByte, .integer = -128}),
      Of("char", {.type = PrimitiveType::Char, .integer = 0x1F600}),
      Of("decimal", {.type = PrimitiveType::Decimal, .text = "12.50"}),
      Of("double", Primitive::Double(-1e-300)),
      Of("int16", {.type = PrimitiveType::Int16, .integer = -32768}),
      Of("uint16", {.type = PrimitiveType::UInt16, .integer = 65535}),
      Of("int32", Primitive::Int32(INT32_MIN)),
      Of("uint32", {.type = PrimitiveType::UInt32, .integer = 4294967295}),
      Of("uint64", {.type = PrimitiveType::UInt64, .integer = -1}),
      Of("single", Primitive::Single(3.25f)),
      Of("timeSpan", {.type = PrimitiveType::TimeSpan, .integer = 36000000000}),
      Of("dateTime", {.type = PrimitiveType::DateTime, .integer = 0x48D5C1F0A3B2C100}),
      {"text", TypeInfo::Text(), std::string("Straße ★")},
      Object("nothing", Null{}),
      Object("boxed", Primitive::Int32(9)),
      {"leaf", TypeInfo::UserClass("Other.Leaf", leaf->library), leaf},
      {"numbers", TypeInfo{.kind = BinaryType::PrimitiveArray, .primitive = PrimitiveType::Int64}, numbers},
      {"texts", TypeInfo{.kind = BinaryType::StringArray}, texts},
      {"mixed", TypeInfo{.kind = BinaryType::ObjectArray}, mixed},
      {"leaves", TypeInfo::UserClass("Other.Leaf[]", leaf->library), leaves},
  };
  return root;
}

TEST(StreamCodecTest, WrittenGraphsReadBackWithSharedNodesKept) {
  const Value graph = RichGraph();
  Result<std::string> bytes = WriteStream(graph);
  ASSERT_TRUE(bytes.Ok()) << bytes.Error();
  Result<Value> read = ReadStream(bytes.Value());
  ASSERT_TRUE(read.Ok()) << read.Error();
  EXPECT_EQ(Describe(read.Value()), Describe(graph));

  // The leaf is referenced three times and stays one node.
  const ClassObject* root = AsClass(read.Value());
  // Equal addresses prove that the reader resolved the references to one object instead of
  // building equal copies.
  const ClassObject* leaf = AsClass(root->Find("leaf")->value);
  EXPECT_EQ(AsClass(AsArray(root->Find("leaves")->value)->items[0]), leaf);
  EXPECT_EQ(AsClass(AsArray(root->Find("mixed")->value)->items[3]), leaf);
  // In a class record the name is followed by the member count, a little-endian Int32 whose first
  // byte is 1 here. The added byte keeps mentions such as Other.Leaf[] from matching. First and
  // last match being the same means the class was written once.
  ASSERT_NE(bytes.Value().find("Other.Leaf\x01"), std::string::npos);
  EXPECT_EQ(bytes.Value().find("Other.Leaf\x01"), bytes.Value().rfind("Other.Leaf\x01"));

  // Writing what was read gives the same bytes again.
  EXPECT_EQ(WriteStream(read.Value()).Value(), bytes.Value());
}

// Layouts that other writers may use and ours does not: a class record inline as a member value, a
// library record just before the value that needs it, a string shared by reference, an array of
// strings as a general array, a forward reference, and bytes after the end.
TEST(StreamCodecTest, ReadsOtherValidLayouts) {
  // Root has id 1 and four members of kinds 2, 1, 1, 2 (object, string, string, object). Library 3
  // arrives between Root's header and Inner, the value that uses it. String 5 is defined for
  // "shared" and referenced by "again". "strings" refers to id 6 before record 7 defines it as a
  // one-dimensional array of two strings: a reference to 5, then a null (10). The text after End
  // must not disturb the result.
  const std::string bytes = StreamBuilder()
                                .Header()
                                .Library()
                                .Byte(5).Int(1).Text("Root").Int(4)
                                .Text("inline").Text("shared").Text("again").Text("strings")
                                .Byte(2).Byte(1).Byte(1).Byte(2).Int(2)
                                .Byte(12).Int(3).Text("Late")
                                .Byte(5).Int(4).Text("Inner").Int(1).Text("v").Byte(0).Byte(8).Int(3).Int(42)
                                .Byte(6).Int(5).Text("same")
                                .Reference(5)
                                .Reference(6)
                                .Byte(7).Int(6).Byte(0).Int(1).Int(2).Byte(1)
                                .Reference(5).Byte(10)
                                .End()
                                .Text("trailing bytes")
                                .Bytes();
  Result<Value> read = ReadStream(bytes);
  ASSERT_TRUE(read.Ok()) << read.Error();
  // The forward reference must have become the array itself. The 8 after kinds 1 and 2 is the
  // primitive field, which is printed even though those kinds are not primitive.
  EXPECT_EQ(Describe(read.Value()),
            "Root@Lib{inline:2/8/@=Inner@Late{v:0/8/@=p8:42/0/;};shared:1/8/@=\"same\";again:1/8/@=\"same\";"
            "strings:2/8/@=[1/:\"same\",null,];}");
}

TEST(StreamCodecTest, RefusesValuesThatDoNotFitTheirDeclaredType) {
  auto object = std::make_shared<ClassObject>();
  object->name = "Bad";
  object->library = "Lib";
  // Spelled out without Of, which would derive the type from the value and could not produce this
  // mismatch.
  object->members = {{"count", TypeInfo::Of(PrimitiveType::Int32), std::string("seven")}};
  Result<std::string> bytes = WriteStream(Value{object});
  ASSERT_FALSE(bytes.Ok());
  // The message has to name both member and class, so that a bad value can be found in a large
  // graph.
  EXPECT_NE(bytes.Error().find("member count of Bad"), std::string::npos) << bytes.Error();
}

}  // namespace
}  // namespace engine::nrbf
