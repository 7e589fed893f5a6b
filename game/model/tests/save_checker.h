#pragma once
// Runs the C# save checker (checker/SaveChecker.cs) under mono: the format's reference serialiser
// reads our files and writes its own for us to read. Missing mono is a test failure, not a skip:
// the test setup installs it.

#include <filesystem>
#include <string>

namespace game_model_testing {

// A fresh folder under the system's temporary folder, removed with its contents at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& Path() const { return _path; }

 private:
  std::filesystem::path _path;
};

enum class CheckerBuild {
  Game,    // library "Corvath", plain fields: the game's own type names
  Ported,  // library "PortedGame", automatic properties: foreign member and library names
};

struct CheckerRun {
  bool ok = false;
  // Standard output when ok; otherwise what went wrong, with the checker's error output.
  std::string output;
};

// Compiles the checker on first use in this process, then runs it with `arguments`.
CheckerRun RunChecker(CheckerBuild build, const std::string& arguments);

std::string ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);

// Bit patterns as the checker prints and parses them.
std::string BitsOf(double value);
std::string BitsOf(float value);
// UTF-8 bytes as lower-case hexadecimal.
std::string HexOf(const std::string& text);

}  // namespace game_model_testing
