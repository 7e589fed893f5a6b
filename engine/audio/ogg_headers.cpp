/*
 * Walks the Ogg pages to gather the stream's second packet, then steps through the length fields
 * inside it without decoding anything. SecondPacket reports its failure through `why`, and
 * CheckCommentHeader passes that on or returns its own message.
 */
#include "engine/audio/ogg_headers.h"

#include <cstdint>

namespace engine::audio {

namespace {

constexpr std::size_t PAGE_HEADER_BYTES = 27;

// Little-endian: bytes 01 02 00 00 give 513. The caller makes sure four bytes remain.
std::uint32_t Read32(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
  return value;
}

// The stream's second packet, read across pages in file order as the decoder reads it; empty
// `why` on success.
std::string SecondPacket(std::string_view bytes, std::string& why) {
  std::string packet;
  int packetIndex = 0;
  std::size_t at = 0;
  while (at + PAGE_HEADER_BYTES <= bytes.size()) {
    if (bytes.substr(at, 4) != "OggS") break;
    const std::size_t segments = static_cast<std::uint8_t>(bytes[at + 26]);
    const std::size_t table = at + PAGE_HEADER_BYTES;
    if (table + segments > bytes.size()) break;
    std::size_t data = table + segments;
    for (std::size_t s = 0; s < segments; ++s) {
      // A 600-byte packet is laced as 255, 255, 90 and a 510-byte one as 255, 255, 0, so a zero
      // length still counts.
      const std::size_t length = static_cast<std::uint8_t>(bytes[table + s]);
      if (data + length > bytes.size()) break;
      if (packetIndex == 1) {
        if (packet.size() + length > MAX_COMMENT_HEADER_BYTES) {
          why = "comment header larger than " + std::to_string(MAX_COMMENT_HEADER_BYTES / 1024) + " KB";
          return {};
        }
        packet.append(bytes.substr(data, length));
      }
      data += length;
      // A segment shorter than 255 bytes ends its packet.
      if (length < 255 && ++packetIndex == 2) return packet;
    }
    at = data;
  }
  why = "stream ends before its comment header does";
  return {};
}

}  // namespace

std::string CheckCommentHeader(std::string_view bytes) {
  std::string why;
  const std::string packet = SecondPacket(bytes, why);
  if (!why.empty()) return why;
  // Type 3, "vorbis", then the vendor string and the comments, each a 32-bit length and its bytes.
  if (packet.size() < 7 + 4 || packet.compare(0, 7, "\x03vorbis") != 0) return "second packet is not a comment header";
  std::size_t at = 7;
  // Compares with what is left instead of adding first, so a huge count cannot wrap; `at` never
  // passes the packet's end.
  const auto take = [&](std::size_t count) {
    if (count > packet.size() - at) return false;
    at += count;
    return true;
  };
  const std::uint32_t vendor = Read32(packet, at);
  at += 4;
  if (!take(vendor) || !take(4)) return "comment header lengths run past its end";
  const std::uint32_t comments = Read32(packet, at - 4);
  // Each comment needs at least its 4-byte length, so 100 bytes left allow at most 25 comments.
  if (comments > (packet.size() - at) / 4) return "comment header lengths run past its end";
  for (std::uint32_t i = 0; i < comments; ++i) {
    if (!take(4)) return "comment header lengths run past its end";
    if (!take(Read32(packet, at - 4))) return "comment header lengths run past its end";
  }
  return {};
}

}  // namespace engine::audio
