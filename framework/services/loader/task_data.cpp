/*
 * Turns a request's URL into a flat file name and, when that name can be a file and an engine is
 * running, into a path in the persistent data folder.
 */
#include "framework/services/loader/task_data.h"

#include <algorithm>
#include <utility>

#include "engine/core/engine.h"
#include "framework/services/service_save_data.h"

namespace org::vandrel::framework::services {

TaskData::TaskData(std::string url, CompleteCallback callbackComplete, engine::Action callbackFail)
    : Url(std::move(url)), CallbackComplete(std::move(callbackComplete)), CallbackFail(std::move(callbackFail)) {
  // Reads the member Url, because the parameter url has already been moved from.
  const std::string name = ConvertUrlToFilenamePath(Url);
  if (engine::Engine::HasCurrent() && IsStorableFileName(name)) Path = ServiceSaveData::GetPath(name);
}

std::string TaskData::ConvertUrlToFilenamePath(std::string path) {
  std::replace(path.begin(), path.end(), ':', '_');
  std::replace(path.begin(), path.end(), '/', '_');
  return path;
}

bool TaskData::IsStorableFileName(const std::string& name) {
  // The explicit length 2 keeps the zero byte in the searched set.
  return !name.empty() && name != "." && name != ".." && name.size() <= MAX_FILE_NAME_BYTES &&
         name.find_first_of(std::string("/\0", 2)) == std::string::npos;
}

}  // namespace org::vandrel::framework::services
