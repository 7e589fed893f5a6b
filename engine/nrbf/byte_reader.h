#pragma once
// A cursor over untrusted bytes: every read checks what is left, and the first problem is kept
// with the offset where it was found, so a parser can stop at the first false and report it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::nrbf {

class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes) : _bytes(bytes) {}

  // Little-endian fixed-size values; false (with the error kept) when the bytes run out.
  bool ReadByte(std::uint8_t& value);
  bool ReadInt16(std::int16_t& value);
  bool ReadInt32(std::int32_t& value);
  bool ReadInt64(std::int64_t& value);
  bool ReadSingle(float& value);
  bool ReadDouble(double& value);
  // A string whose byte length comes first in 7-bit groups, low group first.
  bool ReadString(std::string& value);
  // One UTF-8 encoded character as its code point.
  bool ReadChar(std::int64_t& codePoint);
  bool PeekByte(std::uint8_t& value) const;

  std::size_t Remaining() const { return _bytes.size() - _offset; }
  std::size_t Offset() const { return _offset; }

  // Keeps the first problem ("at byte 12: unknown record type 99") and returns false.
  bool Fail(const std::string& problem);
  const std::string& Error() const { return _error; }

 private:
  bool Take(std::size_t count, const char*& start);

  std::string_view _bytes;
  std::size_t _offset = 0;
  std::string _error;
};

}  // namespace engine::nrbf
