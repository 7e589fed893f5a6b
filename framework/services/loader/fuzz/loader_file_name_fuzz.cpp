// Feeds arbitrary URLs to the loader's file naming. Beyond not crashing: the name keeps the URL's
// length and has no ":" or "/", and a name taken as storable, joined to the data folder, names a
// file directly inside it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "framework/services/loader/task_data.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using org::vandrel::framework::services::TaskData;
  const std::string url(reinterpret_cast<const char*>(data), size);
  const std::string name = TaskData::ConvertUrlToFilenamePath(url);
  Check(name.size() == url.size() && name.find_first_of(":/") == std::string::npos);
  if (!TaskData::IsStorableFileName(name)) return 0;
  const std::filesystem::path folder = "/data/folder";
  const std::filesystem::path path = (folder / name).lexically_normal();
  Check(path.parent_path() == folder && path.filename() == name);
  return 0;
}
