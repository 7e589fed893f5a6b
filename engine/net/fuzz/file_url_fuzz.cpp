// Feeds arbitrary text to the "file" URL reader. Beyond not crashing: an accepted URL gives an
// absolute path without a zero byte, and that path's own URL reads back as the same path.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/net/file_url.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace engine::net;
  const std::string_view url(reinterpret_cast<const char*>(data), size);
  std::optional<std::filesystem::path> path = PathFromFileUrl(url);
  if (!path) return 0;
  const std::string& text = path->native();
  Check(!text.empty() && text.front() == '/' && text.find('\0') == std::string::npos);
  Check(PathFromFileUrl(FileUrl(*path)) == path);
  return 0;
}
