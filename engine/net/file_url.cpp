/*
 * Turns paths into "file" URLs and back, and reads the named file into a WebResponse. ReadFileUrl
 * goes through PathFromFileUrl, which undoes the escapes FileUrl writes, so encoding and decoding
 * must change together. Errors come back as empty optionals or as responses with an error text.
 */
#include "engine/net/file_url.h"

#include <cctype>
#include <system_error>

#include "engine/core/file_io.h"

namespace engine::net {

namespace {

constexpr std::string_view SCHEME = "file://";

// Only `text` is lowered, so `prefix` must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Takes an unsigned char because isalnum is undefined for negative values, which bytes from 128 up
// would be in a signed char.
bool KeptAsIs(unsigned char c) {
  return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
}

WebResponse Failed(std::string error) {
  WebResponse response;
  response.error = std::move(error);
  return response;
}

}  // namespace

std::string FileUrl(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(path, error);
  const std::string& text = (error ? path : absolute).native();
  static constexpr char HEX[] = "0123456789ABCDEF";
  std::string url(SCHEME);
  url.reserve(url.size() + text.size());
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (KeptAsIs(byte)) {
      url += c;
    } else {
      // High half first: the byte 0xC3 becomes "%C3".
      url += '%';
      url += HEX[byte >> 4];
      url += HEX[byte & 15];
    }
  }
  return url;
}

bool IsFileUrl(std::string_view url) { return StartsWithNoCase(url, SCHEME); }

std::optional<std::filesystem::path> PathFromFileUrl(std::string_view url) {
  if (!IsFileUrl(url)) return std::nullopt;
  std::string_view rest = url.substr(SCHEME.size());
  // The slash is part of the match but stays in `rest`, as the path's first character. Any other
  // host fails the next test.
  if (StartsWithNoCase(rest, "localhost/")) rest.remove_prefix(std::string_view("localhost").size());
  if (rest.empty() || rest.front() != '/') return std::nullopt;
  // Cut before decoding, so an escaped "%3F" or "%23" stays part of the path.
  rest = rest.substr(0, rest.find_first_of("?#"));
  std::string path;
  path.reserve(rest.size());
  for (std::size_t i = 0; i < rest.size(); ++i) {
    char c = rest[i];
    if (c == '%') {
      // Both digits must exist: in "%4" at the end, i + 2 equals the size and the URL is refused.
      if (i + 2 >= rest.size()) return std::nullopt;
      const int high = HexValue(rest[i + 1]), low = HexValue(rest[i + 2]);
      if (high < 0 || low < 0) return std::nullopt;
      c = static_cast<char>(high * 16 + low);
      i += 2;
    }
    // Tested after decoding to catch "%00" as well; system calls would end the path there.
    if (c == '\0') return std::nullopt;
    path += c;
  }
  return std::filesystem::path(std::move(path));
}

WebResponse ReadFileUrl(std::string_view url, std::size_t maxBytes) {
  std::optional<std::filesystem::path> path = PathFromFileUrl(url);
  if (!path) return Failed("not a file URL: " + std::string(url));
  std::error_code error;
  if (!std::filesystem::is_regular_file(*path, error)) return Failed(path->native() + ": no such file");
  // Measured first, so a file over the limit is not loaded at all.
  const std::uintmax_t size = std::filesystem::file_size(*path, error);
  if (error) return Failed(path->native() + ": " + error.message());
  if (size > maxBytes) return Failed(path->native() + ": larger than " + std::to_string(maxBytes) + " bytes");
  Result<std::string> bytes = ReadFile(*path);
  if (!bytes) return Failed(bytes.Error());
  // It may have grown since it was measured.
  if (bytes->size() > maxBytes) return Failed(path->native() + ": larger than " + std::to_string(maxBytes) + " bytes");
  WebResponse response;
  response.result = WebResult::SUCCESS;
  response.body = std::move(bytes.Value());
  return response;
}

}  // namespace engine::net
