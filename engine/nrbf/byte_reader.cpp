/*
 * Decodes fixed-size numbers, length-prefixed strings and UTF-8 characters from a byte view. The
 * reads get their bytes through Take, directly or by way of ReadByte, and it moves the cursor only
 * when enough bytes are left. Problems go through Fail, which keeps the first one, so a caller can
 * stop at the first false and read Error.
 */
#include "engine/nrbf/byte_reader.h"

#include <cstring>
#include <limits>

namespace engine::nrbf {

namespace {

// Builds the value by shifting, so the host's byte order does not matter: the bytes 34 12 give
// 0x1234.
template <class T>
T LittleEndian(const char* start) {
  std::uint64_t bits = 0;
  for (std::size_t i = 0; i < sizeof(T); ++i) {
    bits |= std::uint64_t{static_cast<unsigned char>(start[i])} << (8 * i);
  }
  T value;
  if constexpr (sizeof(T) == 8) {
    std::memcpy(&value, &bits, sizeof(T));
  } else {
    // The bits are narrowed to the value's own size before the copy; copying the first bytes of
    // the 64-bit integer would pick the wrong half on a big-endian host.
    const auto narrow = static_cast<std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint16_t>>(bits);
    std::memcpy(&value, &narrow, sizeof(T));
  }
  return value;
}

}  // namespace

bool ByteReader::Take(std::size_t count, const char*& start) {
  // Comparing with what remains avoids computing _offset + count, which could overflow. On failure
  // the cursor stays where it was.
  if (Remaining() < count) return Fail("the data ends early");
  start = _bytes.data() + _offset;
  _offset += count;
  return true;
}

bool ByteReader::ReadByte(std::uint8_t& value) {
  const char* start = nullptr;
  if (!Take(1, start)) return false;
  value = static_cast<std::uint8_t>(*start);
  return true;
}

bool ByteReader::PeekByte(std::uint8_t& value) const {
  // Running out is no error here: the method is const and leaves _error alone, so it can be used
  // to test for the end.
  if (Remaining() == 0) return false;
  value = static_cast<std::uint8_t>(_bytes[_offset]);
  return true;
}

bool ByteReader::ReadInt16(std::int16_t& value) {
  const char* start = nullptr;
  if (!Take(2, start)) return false;
  value = LittleEndian<std::int16_t>(start);
  return true;
}

bool ByteReader::ReadInt32(std::int32_t& value) {
  const char* start = nullptr;
  if (!Take(4, start)) return false;
  value = LittleEndian<std::int32_t>(start);
  return true;
}

bool ByteReader::ReadInt64(std::int64_t& value) {
  const char* start = nullptr;
  if (!Take(8, start)) return false;
  value = LittleEndian<std::int64_t>(start);
  return true;
}

bool ByteReader::ReadSingle(float& value) {
  const char* start = nullptr;
  if (!Take(4, start)) return false;
  value = LittleEndian<float>(start);
  return true;
}

bool ByteReader::ReadDouble(double& value) {
  const char* start = nullptr;
  if (!Take(8, start)) return false;
  value = LittleEndian<double>(start);
  return true;
}

bool ByteReader::ReadString(std::string& value) {
  std::uint64_t length = 0;
  // Five groups carry 35 bits; a valid length fits a signed 32-bit count.
  for (int group = 0;; ++group) {
    std::uint8_t byte = 0;
    if (!ReadByte(byte)) return false;
    // Each byte adds seven bits above the earlier ones: AC 02 gives 0x2C + (2 << 7) = 44 + 256 =
    // 300.
    length |= std::uint64_t{byte & 0x7Fu} << (7 * group);
    if ((byte & 0x80u) == 0) break;
    // Group 4 is the fifth byte; if it still announces another, the loop stops before shifting
    // further.
    if (group == 4) return Fail("a string length runs past five bytes");
  }
  if (length > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
    return Fail("a string length is out of range");
  }
  // Checked before anything is allocated, so a hostile length costs nothing.
  if (length > Remaining()) return Fail("a string of " + std::to_string(length) + " bytes runs past the end");
  const char* start = nullptr;
  // The result can be ignored because the length was compared with Remaining just above.
  Take(static_cast<std::size_t>(length), start);
  value.assign(start, static_cast<std::size_t>(length));
  return true;
}

// The lead byte tells how many bytes follow, and each of those adds six bits. E2 82 AC starts with
// 2, then gives (2 << 6) | 2 = 130 and (130 << 6) | 0x2C = 8364, which is U+20AC. On failure
// codePoint may hold a partial value.
bool ByteReader::ReadChar(std::int64_t& codePoint) {
  std::uint8_t lead = 0;
  if (!ReadByte(lead)) return false;
  int following = 0;
  if (lead < 0x80) {
    codePoint = lead;
  } else if ((lead & 0xE0) == 0xC0) {
    codePoint = lead & 0x1F;
    following = 1;
  } else if ((lead & 0xF0) == 0xE0) {
    codePoint = lead & 0x0F;
    following = 2;
  } else if ((lead & 0xF8) == 0xF0) {
    codePoint = lead & 0x07;
    following = 3;
  } else {
    return Fail("a character starts with an invalid UTF-8 byte");
  }
  for (int i = 0; i < following; ++i) {
    std::uint8_t next = 0;
    if (!ReadByte(next)) return false;
    if ((next & 0xC0) != 0x80) return Fail("a character has an invalid UTF-8 continuation byte");
    codePoint = (codePoint << 6) | (next & 0x3F);
  }
  return true;
}

bool ByteReader::Fail(const std::string& problem) {
  // The offset is the cursor's position now, so it lies past any bytes the failing read has
  // already consumed.
  if (_error.empty()) _error = "at byte " + std::to_string(_offset) + ": " + problem;
  return false;
}

}  // namespace engine::nrbf
