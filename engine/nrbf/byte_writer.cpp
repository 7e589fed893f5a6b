/*
 * Encodes numbers, strings and characters in the layout that ByteReader decodes, with every
 * multi-byte number going through WriteLittleEndian and so coming out the same on any host.
 */
#include "engine/nrbf/byte_writer.h"

#include <cstring>

namespace engine::nrbf {

void ByteWriter::WriteLittleEndian(std::uint64_t bits, int count) {
  for (int i = 0; i < count; ++i) WriteByte(static_cast<std::uint8_t>(bits >> (8 * i)));
}

void ByteWriter::WriteSingle(float value) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  WriteLittleEndian(bits, 4);
}

void ByteWriter::WriteDouble(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  WriteLittleEndian(bits, 8);
}

void ByteWriter::WriteString(std::string_view value) {
  std::uint64_t length = value.size();
  // The body runs at least once, so an empty string still writes its length as one 0 byte. A
  // length of 300 writes AC 02: the low seven bits with the high bit set, because more follows,
  // then 2.
  do {
    const auto group = static_cast<std::uint8_t>(length & 0x7F);
    length >>= 7;
    WriteByte(length ? group | 0x80 : group);
  } while (length);
  _bytes.append(value);
}

void ByteWriter::WriteChar(std::int64_t codePoint) {
  // The mask keeps 21 bits, exactly what the four-byte form holds (3 + 6 + 6 + 6).
  const auto point = static_cast<std::uint32_t>(codePoint) & 0x1FFFFF;
  if (point < 0x80) {
    WriteByte(static_cast<std::uint8_t>(point));
  } else if (point < 0x800) {
    WriteByte(static_cast<std::uint8_t>(0xC0 | (point >> 6)));
    WriteByte(static_cast<std::uint8_t>(0x80 | (point & 0x3F)));
  } else if (point < 0x10000) {
    // 0x20AC lands here and becomes E2 82 AC.
    WriteByte(static_cast<std::uint8_t>(0xE0 | (point >> 12)));
    WriteByte(static_cast<std::uint8_t>(0x80 | ((point >> 6) & 0x3F)));
    WriteByte(static_cast<std::uint8_t>(0x80 | (point & 0x3F)));
  } else {
    WriteByte(static_cast<std::uint8_t>(0xF0 | (point >> 18)));
    WriteByte(static_cast<std::uint8_t>(0x80 | ((point >> 12) & 0x3F)));
    WriteByte(static_cast<std::uint8_t>(0x80 | ((point >> 6) & 0x3F)));
    WriteByte(static_cast<std::uint8_t>(0x80 | (point & 0x3F)));
  }
}

}  // namespace engine::nrbf
