#pragma once
// A check of an Ogg Vorbis file's comment header before the decoder sees it. The decoder trusts
// the lengths written there (a length of 2^32 - 1 wraps to an empty buffer it then fills; a huge
// count leaves a list it later frees), so the lengths must fit the packet they come in.

#include <string>
#include <string_view>

namespace engine::audio {

// Comment headers (tags, cover art) above this are refused; ours have a few bytes.
constexpr std::size_t MAX_COMMENT_HEADER_BYTES = 256 * 1024;

// Empty when the second packet of the stream is complete, within the size limit, and each length
// in it fits what follows; else what is wrong.
std::string CheckCommentHeader(std::string_view bytes);

}  // namespace engine::audio
