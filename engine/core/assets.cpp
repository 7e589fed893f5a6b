/*
 * Finds the assets folder and reads text and JSON below it, reporting failures as messages that
 * start with the file's display name. LoadJson builds on LoadText, so parsing starts only once the
 * text has been read.
 */
#include "engine/core/assets.h"

#include <cstdlib>

#include "engine/core/file_io.h"

namespace engine {

namespace fs = std::filesystem;

fs::path Assets::DefaultRoot() {
  if (const char* dir = std::getenv("CORVATH_ASSETS_DIR"); dir && *dir) return dir;
  std::error_code error;
  fs::path executable = fs::read_symlink("/proc/self/exe", error);
  if (!error) {
    // For /opt/game/bin/app this tries /opt/game/bin/assets, /opt/game/assets, /opt/assets and
    // then /assets.
    for (fs::path dir = executable.parent_path(); !dir.empty(); dir = dir.parent_path()) {
      if (fs::is_directory(dir / "assets", error)) return dir / "assets";
      // The root folder is its own parent, so without this the walk would never end.
      if (dir == dir.parent_path()) break;
    }
  }
#ifdef CORVATH_SOURCE_ASSETS
  return CORVATH_SOURCE_ASSETS;
#else
  return "assets";
#endif
}

bool Assets::Exists(const std::string& path) const {
  std::error_code error;
  return fs::is_regular_file(PathOf(path), error);
}

Result<std::string> Assets::LoadText(const std::string& path) const {
  if (path.empty() || fs::path(path).is_absolute())
    return Failure{DisplayName(path) + ": not a path inside the assets folder"};
  if (!Exists(path)) return Failure{DisplayName(path) + ": file not found"};
  Result<std::string> text = ReadFile(PathOf(path));
  if (!text) return Failure{DisplayName(path) + ": cannot be read"};
  return text;
}

Result<nlohmann::json> Assets::LoadJson(const std::string& path) const {
  Result<std::string> text = LoadText(path);
  // The message already names the file, so it is passed on unchanged.
  if (!text) return Failure{text.Error()};
  return ParseJson(DisplayName(path), *text);
}

}  // namespace engine
