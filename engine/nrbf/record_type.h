#pragma once
// The record codes of the stream and the limits the reader holds hostile input to; shared by the
// reader and the writer, not part of the library's public surface.

#include <cstddef>
#include <cstdint>

namespace engine::nrbf {

enum class RecordType : std::uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
};

// BinaryArray's shape code for a one-dimensional array counted from zero.
constexpr std::uint8_t ARRAY_SHAPE_SINGLE = 0;

// Objects nested inline or through references deeper than this are refused, so hostile input
// cannot exhaust the stack.
constexpr int MAX_DEPTH = 100;
// Array slots across one stream: a run of nulls costs five bytes whatever its length, so the
// remaining bytes alone cannot bound them.
constexpr std::size_t MAX_ARRAY_ITEMS = std::size_t{1} << 20;
// Text copied while resolving references: one long string referenced from many places.
constexpr std::size_t MAX_TEXT_BYTES = std::size_t{1} << 24;

}  // namespace engine::nrbf
