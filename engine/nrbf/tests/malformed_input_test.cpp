// Untrusted bytes: every broken stream gives a clean failure that says why, never a crash, a hang
// or a huge allocation (the sanitizer build and the fuzz target cover the "never" part).
#include <gtest/gtest.h>

#include <memory>

#include "engine/nrbf/generic_list.h"
#include "engine/nrbf/stream_reader.h"
#include "engine/nrbf/stream_writer.h"
#include "engine/nrbf/tests/stream_builder.h"

namespace engine::nrbf {
namespace {

using testing::StreamBuilder;

// The chained calls return the temporary builder by reference, so it is moved into the result
// before the statement ends and destroys it. The library record declares id 2, which the Leaf
// records refer to.
StreamBuilder Start() { return std::move(StreamBuilder().Header().Library()); }

std::string NestedArrays(int depth) {
  // Each level is an object array (record 16) with id i and length 1, and the next array sits
  // inline as its only item. The innermost slot is closed with a null (record 10), so depth is the
  // only thing wrong with the stream.
  StreamBuilder stream = Start();
  for (int i = 1; i <= depth; ++i) stream.Byte(16).Int(i).Int(1);
  return stream.Byte(10).End().Bytes();
}

// Node 1 -> node 2 -> ... -> node `length`, then a leaf.
std::string ReferenceChain(int length) {
  // The records lie flat, one after another, and only their references nest. Nodes from 2 on are
  // short class records (type 1) that take their layout from object 1. With length 200 the leaf is
  // object 201, which Resolve would reach at depth 200, so this case exercises its depth limit
  // rather than nesting in the bytes.
  StreamBuilder stream = Start();
  stream.Node(1).Reference(2);
  for (int i = 2; i <= length; ++i) stream.Byte(1).Int(i).Int(1).Reference(i + 1);
  return stream.Leaf(length + 1).End().Bytes();
}

struct BrokenStream {
  const char* label;
  // A std::string rather than a C string, because streams contain zero bytes that would end a C
  // string early.
  std::string bytes;
  // A part of the expected message, so each case fails for its own reason.
  const char* reason;
};

std::vector<BrokenStream> BrokenStreams() {
  // String lengths come in groups of seven bits, lowest first, with the high bit meaning that more
  // follow: FF FF FF FF 07 is 2147483647, and a fifth byte of 80 asks for a sixth. The huge array
  // is consistent in itself, since one null run fills all its slots, so only a size limit can
  // refuse it. In the two BinaryArray cases (record 7), shape 2 has two dimensions and shape 3 has
  // a lower bound, here 1. For the cut character, E2 opens a three-byte sequence but 41 cannot
  // continue one.
  return {
      {"empty", "", "ends early"},
      {"no header", StreamBuilder().Leaf(1).End().Bytes(), "stream header"},
      {"other version", StreamBuilder().Header(1, 2).Leaf(1).End().Bytes(), "version 2.0"},
      {"unknown record type", Start().Byte(99).Bytes(), "record type 99"},
      {"class without member types", Start().Byte(3).Int(1).Text("A").Int(0).Bytes(), "not supported"},
      {"reference outside an object", Start().Reference(1).End().Bytes(), "record type 9"},
      {"no message end", Start().Leaf(1).Bytes(), "ends early"},
      {"root missing", StreamBuilder().Header(5).Library().Leaf(1).End().Bytes(), "root object 5"},
      {"huge string length", Start().Byte(6).Int(1).Byte(0xFF).Byte(0xFF).Byte(0xFF).Byte(0xFF).Byte(0x07).Text("x").End().Bytes(),
       "runs past the end"},
      {"string length of six groups", Start().Byte(6).Int(1).Byte(0x80).Byte(0x80).Byte(0x80).Byte(0x80).Byte(0x80).Byte(0).Bytes(),
       "past five bytes"},
      {"huge member count", Start().Byte(5).Int(1).Text("A").Int(0x7FFFFFFF).Bytes(), "member count"},
      {"negative member count", Start().Byte(5).Int(1).Text("A").Int(-1).Bytes(), "member count"},
      {"unknown member type", Start().Byte(5).Int(1).Text("A").Int(1).Text("m").Byte(8).Bytes(), "member type 8"},
      {"unknown primitive type", Start().Byte(5).Int(1).Text("A").Int(1).Text("m").Byte(0).Byte(19).Bytes(), "primitive type 19"},
      {"primitive type without value", Start().Byte(5).Int(1).Text("A").Int(1).Text("m").Byte(0).Byte(18).Bytes(),
       "primitive type 18"},
      {"unknown library", StreamBuilder().Header().Leaf(1).End().Bytes(), "library id 2"},
      {"library twice", Start().Library().Leaf(1).End().Bytes(), "appears twice"},
      {"unknown class data", Start().Leaf(1).Byte(1).Int(3).Int(9).Int(0).End().Bytes(), "object 9"},
      {"unknown reference", Start().Node(1).Reference(42).End().Bytes(), "unknown object 42"},
      {"object id twice", Start().Node(1).Reference(2).Leaf(2).Leaf(2).End().Bytes(), "appears twice"},
      {"object id zero", Start().Leaf(0).End().Bytes(), "id 0"},
      {"refers to itself", Start().Node(1).Reference(1).End().Bytes(), "cycle"},
      {"cycle of two", Start().Node(1).Reference(2).Byte(1).Int(2).Int(1).Reference(1).End().Bytes(), "cycle"},
      {"nested too deeply", NestedArrays(200), "too deeply"},
      {"references too deep", ReferenceChain(200), "too deeply"},
      {"huge array", Start().Byte(16).Int(1).Int(0x7FFFFFFF).Byte(14).Int(0x7FFFFFFF).End().Bytes(), "more than"},
      {"negative array length", Start().Byte(16).Int(1).Int(-4).End().Bytes(), "negative array length"},
      {"primitive array past the end", Start().Byte(15).Int(1).Int(100000).Byte(9).Int(0).End().Bytes(), "runs past the end"},
      {"nulls past the array end", Start().Byte(16).Int(1).Int(2).Byte(13).Byte(3).End().Bytes(), "passes the end"},
      {"run of zero nulls", Start().Byte(16).Int(1).Int(2).Byte(13).Byte(0).End().Bytes(), "run of 0 nulls"},
      {"negative run of nulls", Start().Byte(16).Int(1).Int(2).Byte(14).Int(-2).End().Bytes(), "run of -2 nulls"},
      {"run of nulls as a member", Start().Node(1).Byte(13).Byte(2).End().Bytes(), "outside an array"},
      {"array of two dimensions", Start().Byte(7).Int(1).Byte(2).Int(2).Int(1).Int(1).Byte(2).End().Bytes(), "one-dimensional"},
      {"array counted from one", Start().Byte(7).Int(1).Byte(3).Int(1).Int(1).Int(1).Byte(2).End().Bytes(), "one-dimensional"},
      {"bad character", Start().Node(1).Byte(8).Byte(3).Byte(0xFF).End().Bytes(), "UTF-8"},
      {"cut character", Start().Node(1).Byte(8).Byte(3).Byte(0xE2).Byte(0x41).End().Bytes(), "UTF-8"},
  };
}

TEST(MalformedInputTest, BrokenStreamsFailWithTheirReason) {
  for (const BrokenStream& broken : BrokenStreams()) {
    SCOPED_TRACE(broken.label);
    Result<Value> result = ReadStream(broken.bytes);
    ASSERT_FALSE(result.Ok());
    // The message only has to contain the reason, so its wording around that part, such as a
    // position, may change freely.
    EXPECT_NE(result.Error().find(broken.reason), std::string::npos) << result.Error();
  }
}

// A list holding one item twice: libraries, class records, a reference, strings and a run of nulls.
std::string ValidStream() {
  // Both list slots hold this same pointer. The writer identifies nodes by address, so it writes
  // the item once and gives both slots a reference to one id.
  auto item = std::make_shared<ClassObject>();
  item->name = "shop.Item";
  item->library = "Shop";
  item->members = {{"Name", TypeInfo::Text(), std::string("lamp")},
                   {"Count", TypeInfo::Of(PrimitiveType::Int32), Primitive::Int32(3)}};
  // Two items in four slots leave two nulls, which are folded into a single run record with a
  // one-byte count.
  return WriteStream(MakeClassList("shop.Item", "Shop", {.items = {item, item}, .capacity = 4, .version = 2})).Value();
}

TEST(MalformedInputTest, EveryCutOfAValidStreamFails) {
  const std::string bytes = ValidStream();
  // Starts at the empty stream and stops one byte short of the whole, where only the message end
  // record is missing. That last cut must fail too, although every object is already complete.
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    Result<Value> result = ReadStream(std::string_view(bytes).substr(0, length));
    ASSERT_FALSE(result.Ok()) << "cut to " << length;
    EXPECT_FALSE(result.Error().empty());
  }
  // Shows that the failures above come from the cuts and not from a stream that could never be
  // read.
  EXPECT_TRUE(ReadStream(bytes).Ok());
}

}  // namespace
}  // namespace engine::nrbf
