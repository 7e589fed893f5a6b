/*
 * Compiles the C# checker with mcs, runs it under mono through the shell, and converts files and
 * numbers to the forms exchanged with it. RunChecker keeps one compiled program per build in a
 * temporary folder that lasts as long as the process. It also keeps a failed compile, so later
 * calls return the same problem without trying again. Every command goes through Shell, which
 * reads standard output from a pipe and standard error from a file in that folder.
 */
#include "game/model/tests/save_checker.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

#include <sys/wait.h>

namespace game_model_testing {

namespace {

struct Command {
  bool ok = false;
  std::string output;
};

// Runs a shell command; standard error goes to a file beside the checker so a failure can show it.
Command Shell(const std::string& command, const std::filesystem::path& errorFile) {
  const std::string line = command + " 2>'" + errorFile.string() + "'";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(line.c_str(), "r"), pclose);
  if (!pipe) return {false, "cannot start: " + line};
  std::string output;
  std::array<char, 4096> buffer{};
  while (std::size_t count = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) output.append(buffer.data(), count);
  // Closed by hand because the exit status is needed; release() stops the unique_ptr from closing
  // the pipe a second time. A program ended by a signal counts as failed, whatever it printed.
  const int status = pclose(pipe.release());
  const bool ok = status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (ok) return {true, output};
  return {false, "`" + command + "` failed (status " + std::to_string(status) + "):\n" + output + ReadBytes(errorFile)};
}

// Both fields empty means not compiled yet; after Compile exactly one of them is set.
struct Checker {
  std::filesystem::path program;
  std::string problem;
};

Checker Compile(CheckerBuild build, const std::filesystem::path& folder) {
  const bool game = build == CheckerBuild::Game;
  // The compiler names the library after the output file, and that name is written into the saved
  // files, so renaming a program here changes the bytes the tests compare.
  const std::filesystem::path program = folder / (game ? "Corvath.exe" : "PortedGame.exe");
  const std::string define = game ? "" : " -define:AUTO_PROPERTIES";
  Command which = Shell("command -v mcs && command -v mono", folder / "which.txt");
  if (!which.ok) return {{}, "mono is not installed (mcs and mono are needed: apt-get install mono-mcs mono-runtime)"};
  Command compile = Shell("mcs -nologo -warnaserror" + define + " -out:'" + program.string() + "' '" +
                              CORVATH_SAVE_CHECKER_SOURCE + "'",
                          folder / "mcs.txt");
  if (!compile.ok) return {{}, compile.output};
  return {program, {}};
}

}  // namespace

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "corvath-save-checker-XXXXXX").string();
  // mkdtemp fills in the X's in place, so the pattern becomes the real path. If it fails, _path
  // stays empty and the destructor removes nothing.
  if (mkdtemp(pattern.data())) _path = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  if (!_path.empty()) std::filesystem::remove_all(_path, ignored);
}

CheckerRun RunChecker(CheckerBuild build, const std::string& arguments) {
  // Declared before the checkers because both compile into it. The first call always compiles the
  // Game build, even when it asks for Ported, which is compiled on its own first request.
  static TempDir folder;
  static Checker game = Compile(CheckerBuild::Game, folder.Path());
  static Checker ported;
  if (build == CheckerBuild::Ported && ported.program.empty() && ported.problem.empty()) {
    ported = Compile(CheckerBuild::Ported, folder.Path());
  }
  const Checker& checker = build == CheckerBuild::Game ? game : ported;
  if (!checker.problem.empty()) return {false, checker.problem};
  Command run = Shell("mono '" + checker.program.string() + "' " + arguments, folder.Path() / "run.txt");
  return {run.ok, run.output};
}

// A file that cannot be opened reads as an empty string.
std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  // The temporary stream closes at the end of the statement, so the bytes are in the file before a
  // checker is started on it.
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string BitsOf(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  char text[17];
  // Padded to 16 digits so that leading zeros are kept; the 17th character is the terminator.
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(bits));
  return text;
}

std::string BitsOf(float value) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  char text[9];
  std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(bits));
  return text;
}

std::string HexOf(const std::string& text) {
  std::string hex;
  char pair[3];
  // Unsigned, because a negative char would be widened with its sign and a byte such as d1 would
  // no longer print as two digits.
  for (unsigned char byte : text) {
    std::snprintf(pair, sizeof pair, "%02x", byte);
    hex += pair;
  }
  return hex;
}

}  // namespace game_model_testing
