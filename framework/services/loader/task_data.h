#pragma once
// One request of the image loader: the URL, where its copy lives in the persistent data folder,
// and what to call when it is served.

#include <cstddef>
#include <string>

#include "engine/core/callback.h"
#include "engine/core/handle.h"
#include "framework/services/loader/cached_texture.h"

namespace org::vandrel::framework::services {

class TaskData {
 public:
  using CompleteCallback = engine::Callback<void(const std::string& url, engine::Handle<CachedTexture> texture)>;

  // The longest file name that still leaves room for the ".tmp" of an atomic write.
  static constexpr std::size_t MAX_FILE_NAME_BYTES = 255 - 4;

  TaskData(std::string url, CompleteCallback callbackComplete, engine::Action callbackFail);

  // Every ":" and then every "/" replaced by "_": "http://a/b.png" becomes "http___a_b.png".
  static std::string ConvertUrlToFilenamePath(std::string path);
  // Whether `name` can be a file directly inside the data folder: not empty, not "." or "..",
  // without "/" or a zero byte, and at most MAX_FILE_NAME_BYTES long.
  static bool IsStorableFileName(const std::string& name);

  std::string Url;
  // The persistent data folder, "/" and ConvertUrlToFilenamePath(Url); empty when that name cannot
  // be a file there (too long, say), or no engine runs: the image is then kept in memory only.
  std::string Path;
  CompleteCallback CallbackComplete;
  engine::Action CallbackFail;
};

}  // namespace org::vandrel::framework::services
