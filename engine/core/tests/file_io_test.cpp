// Kept copies of unusable files, stale temporary files, and quit signals.

#include <csignal>
#include <fstream>
#include <set>

#include "engine/core/file_io.h"
#include "engine/core/quit_signals.h"
#include "engine/core/tests/engine_fixture.h"
#include "engine/core/tests/unreadable_file.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using std::chrono::system_clock;

class FileIoTest : public ::testing::Test {
 protected:
  ~FileIoTest() override { fs::remove_all(folder); }
  // The stream is a temporary and closes at the end of the statement, so the text is in the file
  // before the next call reads it. Binary mode keeps the bytes as given.
  void Write(const std::string& name, const std::string& text) { std::ofstream(folder / name, std::ios::binary) << text; }
  // A sorted set, because the order in which a directory is listed is not fixed.
  std::set<std::string> Names() {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
  }
  fs::path folder = testing::FreshTempFolder();
};

// 2026-12-24 01:30:00 UTC.
const system_clock::time_point CHRISTMAS_EVE = system_clock::from_time_t(1798075800);

TEST_F(FileIoTest, KeptCopiesGetNamesOfTheirOwnAndTheNewestFiveStay) {
  // Three in one second, then more a second apart: no copy replaces another, the oldest go.
  std::vector<std::string> kept;
  // Rounds 0 to 2 share one time and need the suffixes "-2" and "-3" to stay apart; rounds 3 to 6
  // each have their own second. Odd rounds keep a text that is handed over, even ones the file
  // itself, and both must follow the same naming.
  for (int i = 0; i < 7; ++i) {
    Write("User.dat", "bad " + std::to_string(i));
    const system_clock::time_point when = CHRISTMAS_EVE + std::chrono::seconds(i < 3 ? 0 : i);
    const fs::path copy = i % 2 ? KeepCorruptCopy(folder / "User.dat", "bad " + std::to_string(i), when)
                                : KeepCorruptFile(folder / "User.dat", when);
    ASSERT_FALSE(copy.empty());
    EXPECT_EQ(*ReadFile(copy), "bad " + std::to_string(i));
    kept.push_back(copy.filename().string());
  }
  EXPECT_EQ(kept[0], "User.dat.corrupt-20261224-013000");
  EXPECT_EQ(kept[1], "User.dat.corrupt-20261224-013000-2");
  EXPECT_EQ(kept[2], "User.dat.corrupt-20261224-013000-3");
  EXPECT_EQ(kept[6], "User.dat.corrupt-20261224-013006");
  // Copies of other files and files that only look alike are not counted or touched.
  Write("Params.dat.corrupt-20200101-000000", "other");
  Write("User.dat.corrupt-notes", "mine");
  KeepCorruptCopy(folder / "User.dat", "bad 7", CHRISTMAS_EVE + std::chrono::seconds(7));

  std::set<std::string> expected{"Params.dat.corrupt-20200101-000000", "User.dat.corrupt-notes",
                                 "User.dat.corrupt-20261224-013007"};
  // Rounds 3 to 6 and the copy made last are the five that stay; the three from the first second
  // are gone. `User.dat` is not in the set either, so it must no longer be there under its own
  // name.
  expected.insert(kept.begin() + 3, kept.end());
  EXPECT_EQ(Names(), expected);
}

TEST_F(FileIoTest, StaleTemporaryFilesGoAndEverythingElseStays) {
  // Only a file whose name ends in ".tmp" may go: one name here has it in the middle, and the
  // folder made below ends in it but is not a file.
  for (const char* name : {"User.dat.tmp", "Params.dat.tmp", "prefs.json.tmp", "User.dat", "notes.tmp.txt"}) Write(name, "x");
  fs::create_directories(folder / "shots.tmp");
  RemoveStaleTemporaryFiles(folder);
  EXPECT_EQ(Names(), (std::set<std::string>{"User.dat", "notes.tmp.txt", "shots.tmp"}));
  RemoveStaleTemporaryFiles(folder / "missing");  // nothing to do, nothing thrown
}

TEST_F(FileIoTest, AnUnreadableFileFailsToReadAndStaysWhereItIs) {
  Write("User.dat", "mine");
  {
    // The inner block limits how long the file is unreadable; the read after it shows that the
    // failed attempt left the content alone.
    testing::UnreadableFile unreadable(folder / "User.dat");
    // Where the file can still be read, the checks below would fail without saying anything about
    // ReadFile.
    if (!unreadable.Ok()) GTEST_SKIP() << "cannot make a file unreadable here";
    Result<std::string> read = ReadFile(folder / "User.dat");
    ASSERT_FALSE(read.Ok());
    EXPECT_NE(read.Error().find("Permission denied"), std::string::npos) << read.Error();
  }
  EXPECT_EQ(*ReadFile(folder / "User.dat"), "mine");
}

TEST(QuitSignalsTest, InterruptAndTerminateAskTheEngineToQuitAtTheNextFrame) {
  for (int signal : {SIGINT, SIGTERM}) {
    const fs::path folder = testing::FreshTempFolder();
    {
      Engine engine({.dataFolder = folder, .seed = 1});
      QuitSignals signals(engine);
      // A step before the signal shows that no request is pending yet. In the second round this
      // also means that the signal of the first is not carried over to a new engine.
      engine.Step(0.02f);
      EXPECT_FALSE(engine.QuitRequested());
      // raise returns only after the handler has run, so Received is already true on the next
      // line, while the engine takes up the request in its next step.
      std::raise(signal);  // the program goes on: the handler only notes it
      EXPECT_TRUE(QuitSignals::Received());
      engine.Step(0.02f);
      EXPECT_TRUE(engine.QuitRequested()) << signal;
    }
    fs::remove_all(folder);
  }
  // The handlers may outlive the engine (the sanitizer run catches a stray access).
  const fs::path folder = testing::FreshTempFolder();
  {
    auto engine = std::make_unique<Engine>(EngineSettings{.dataFolder = folder, .seed = 1});
    QuitSignals signals(*engine);
    // Locals go in reverse order, so `signals` would normally end first. Resetting the engine by
    // hand turns that around and makes the destructor of `signals` run without it.
    engine.reset();
  }
  fs::remove_all(folder);
}

}  // namespace
}  // namespace engine
