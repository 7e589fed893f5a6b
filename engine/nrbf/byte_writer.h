#pragma once
// Appends little-endian values and length-prefixed strings to a byte string.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace engine::nrbf {

class ByteWriter {
 public:
  ByteWriter() = default;
  // Writes into `buffer`'s storage, emptied first: a buffer kept from an earlier write makes
  // writing up to its capacity grow nothing.
  explicit ByteWriter(std::string buffer) : _bytes(std::move(buffer)) { _bytes.clear(); }

  void WriteByte(std::uint8_t value) { _bytes.push_back(static_cast<char>(value)); }
  void WriteInt16(std::int16_t value) { WriteLittleEndian(static_cast<std::uint16_t>(value), 2); }
  void WriteInt32(std::int32_t value) { WriteLittleEndian(static_cast<std::uint32_t>(value), 4); }
  void WriteInt64(std::int64_t value) { WriteLittleEndian(static_cast<std::uint64_t>(value), 8); }
  void WriteSingle(float value);
  void WriteDouble(double value);
  // The byte length in 7-bit groups, low group first, then the bytes as they are (UTF-8).
  void WriteString(std::string_view value);
  // One character as UTF-8.
  void WriteChar(std::int64_t codePoint);

  // Room for `bytes` in all, so writing up to that size grows nothing.
  void Reserve(std::size_t bytes) { _bytes.reserve(bytes); }
  const std::string& Bytes() const { return _bytes; }
  std::string Take() { return std::move(_bytes); }

 private:
  void WriteLittleEndian(std::uint64_t bits, int count);

  std::string _bytes;
};

}  // namespace engine::nrbf
