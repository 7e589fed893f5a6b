#pragma once
// The page's export and import of the player's saves and settings: the desktop's one-file format
// and checks, on the running game's data folder, with the file's text held by the page instead of
// a path. The engine's pending saves are written first, so an export holds this very moment and
// no late write lands over an import. After a successful import the game must not run another
// frame (its state in memory is the old one): the page reloads.

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/result.h"

namespace engine {
class Engine;
}

namespace corvath {

class WebSaves {
 public:
  // `dataFolder` is the engine's; `scratch` a folder outside it for the file in passing.
  WebSaves(engine::Engine& engine, std::filesystem::path dataFolder, std::filesystem::path scratch);

  // The export file's text.
  engine::Result<std::string> Export();
  // Replaces the saves and settings with those of `text` if it checks out; else nothing changes.
  // Returns how many files it wrote.
  engine::Result<int> Import(std::string_view text);

 private:
  void WritePending();

  engine::Engine& _engine;
  std::filesystem::path _dataFolder;
  std::filesystem::path _scratch;
};

}  // namespace corvath
