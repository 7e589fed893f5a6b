#pragma once
// "file" URLs, which name local files: built from a path, read back into one, and read whole.
// Every backend reads them itself, the same way, so a path with spaces, "%" or "#" means the same
// file everywhere.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/net/web_transfer.h"

namespace engine::net {

// "file://" and the absolute path, each byte outside letters, digits and "-._~/" percent-encoded.
std::string FileUrl(const std::filesystem::path& path);
// The path of "file:///…" or "file://localhost/…" (the scheme in any case), percent-decoded, up to
// a "?" or "#"; nothing for any other URL, a bad escape, or a path holding a zero byte.
std::optional<std::filesystem::path> PathFromFileUrl(std::string_view url);
bool IsFileUrl(std::string_view url);
// The whole file as a response: FAILED when the URL names no regular file, it cannot be read, or
// it is larger than `maxBytes`.
WebResponse ReadFileUrl(std::string_view url, std::size_t maxBytes);

}  // namespace engine::net
