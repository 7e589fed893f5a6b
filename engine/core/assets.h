#pragma once
// Configuration and text assets, found by path under the assets folder ("config/game.json").
// Loading never throws: a missing file or a bad field comes back as one message naming both.

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/json_reader.h"
#include "engine/core/result.h"

namespace engine {

class Assets {
 public:
  explicit Assets(std::filesystem::path root) : _root(std::move(root)) {}

  // The folder from $CORVATH_ASSETS_DIR, else "assets" beside the executable or one of its
  // parents, else the source tree's assets folder.
  static std::filesystem::path DefaultRoot();

  const std::filesystem::path& Root() const { return _root; }
  std::filesystem::path PathOf(const std::string& path) const { return _root / path; }
  bool Exists(const std::string& path) const;

  Result<std::string> LoadText(const std::string& path) const;
  Result<nlohmann::json> LoadJson(const std::string& path) const;

  // Reads a record type that has `static T FromJson(const JsonReader&)`. Never throws: a bad file
  // or field, and any exception of the JSON library, come back as one line naming both.
  template <class T>
  Result<T> Load(const std::string& path) const {
    Result<nlohmann::json> json = LoadJson(path);
    if (!json) return Failure{json.Error()};
    return ReadRecord<T>(DisplayName(path), *json);
  }

 private:
  std::string DisplayName(const std::string& path) const { return (_root.filename() / path).string(); }
  std::filesystem::path _root;
};

}  // namespace engine
