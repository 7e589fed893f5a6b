// A player's save survives: the game starts on damaged values and plays on, and a real program
// ended by SIGTERM writes the saves still waiting in the background writer.

#include <gmock/gmock.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <thread>

#include "app/game_content.h"
#include "app/headless_player.h"
#include "engine/core/file_io.h"
#include "engine/core/tests/engine_fixture.h"
#include "engine/core/tests/subprocess.h"
#include "game/model/params_file.h"
#include "game/model/user_data_record.h"
#include "game/stage/controller/stage.h"

// POSIX leaves the declaration of this variable to the program. The spawn below passes it on, so
// the child runs with the test's own environment.
extern char** environ;

namespace corvath {
namespace {

using ::testing::HasSubstr;
namespace fs = std::filesystem;

// NaN compares false with every number, so a plain range check such as "below 0" or "above the
// maximum" does not catch it. That is why it has its own row beside the infinities.
constexpr double NAN_VALUE = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();
constexpr int INT_LOW = std::numeric_limits<int>::min();
constexpr int INT_HIGH = std::numeric_limits<int>::max();
// A new player wins the first stage in about half a minute of play.
constexpr double NORMAL_FIRST_STAGE_SECONDS = 60;

using org::vandrel::corvath::ParamsFile;
using org::vandrel::framework::services::SaveRecord;
using org::vandrel::pellmoor::models::UserData;

UserData User(double coins, int level, int stage) { return UserData::FromValues(coins, level, stage, 0); }
// Only three levels vary between rows; the other two stay at 1, so a repair line can only come
// from the value under test.
std::vector<ParamsFile::Entry> Params(int army, int damage, int speed) {
  return {{"army", army}, {"damage", damage}, {"speed", speed}, {"farm_offline", 1}, {"earning", 1}};
}

// Each row fills one of the two files. The other is not written at all, so the game starts without
// it.
struct DamagedSave {
  std::optional<UserData> user;                           // "User.dat", when written
  // Unset and empty differ: unset writes no file, while an empty list writes a valid record
  // without entries, as the last row does.
  std::optional<std::vector<ParamsFile::Entry>> params;  // "Params.dat", when written
  std::string repair;  // what the one line says was changed; empty for nothing
  bool wins = true;    // false: a stage that high cannot be won by a new player's upgrades
};

// Every value a fault round found accepted as it was, each alone in an otherwise sound save.
const DamagedSave DAMAGED_SAVES[] = {
    {User(NAN_VALUE, 1, 1), {}, "User.dat: Coins nan set to 0"},
    {User(INF, 1, 1), {}, "User.dat: Coins inf set to 1.7976931348623157e+308"},
    {User(-INF, 1, 1), {}, "User.dat: Coins -inf set to 0"},
    {User(-1e308, 1, 1), {}, "User.dat: Coins -1e+308 set to 0"},
    {User(200, -1, 1), {}, "User.dat: Level -1 set to 1"},
    {User(200, 0, 1), {}, "User.dat: Level 0 set to 1"},
    {User(200, INT_LOW, 1), {}, "User.dat: Level -2147483648 set to 1"},
    {User(200, 1, -5), {}, "User.dat: Stage -5 set to 1"},
    {User(200, 1, INT_LOW), {}, "User.dat: Stage -2147483648 set to 1"},
    {User(200, 1, 100000), {}, "", false},  // in range: kept as it is
    {User(200, 1, INT_HIGH), {}, "User.dat: Stage 2147483647 set to 1000000", false},
    {{}, Params(16, 1, 1), "Params.dat: \"army\" level 16 set to 15"},
    {{}, Params(INT_HIGH, 1, 1), "Params.dat: \"army\" level 2147483647 set to 15"},
    {{}, Params(1, 1, 1000), "Params.dat: \"speed\" level 1000 set to 41"},
    {{}, Params(1, INT_LOW, 1), "Params.dat: \"damage\" level -2147483648 set to 1"},
    {{}, std::vector<ParamsFile::Entry>{}, "Params.dat: \"army\" missing, added at level 1"},
};

class SaveRepairTest : public ::testing::Test {
 protected:
  // The error code overload keeps a failed removal from throwing out of a destructor, which would
  // end the whole test program.
  ~SaveRepairTest() override {
    std::error_code ignored;
    fs::remove_all(dataFolder, ignored);
  }
  // The stream is a temporary, so it is flushed and closed before this returns and the game can
  // read the file at once.
  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(dataFolder / name, std::ios::binary) << bytes;
  }

  fs::path dataFolder = engine::testing::FreshTempFolder();
};

TEST_F(SaveRepairTest, TheGameStartsOnEachDamagedSaveAndWinsAStageInItsNormalTime) {
  for (const DamagedSave& save : DAMAGED_SAVES) {
    SCOPED_TRACE(save.repair);
    // The previous row's run may have saved files of its own. Without this wipe they would stand
    // beside the next row's single damaged value.
    fs::remove_all(dataFolder);
    fs::create_directories(dataFolder);
    if (save.user) Write("User.dat", SaveRecord<UserData>::Encode(*save.user));
    if (save.params) Write("Params.dat", SaveRecord<ParamsFile>::Encode(ParamsFile::Grown(*save.params)));

    engine::Engine engine({.dataFolder = dataFolder, .seed = 7});
    std::vector<std::string> errors, exceptions;
    // Subscribed before the game loads, so that lines logged during loading are counted too.
    engine.Log().OnMessage().Subscribe([&](const std::string& text, const std::string&, engine::LogType type) {
      if (type == engine::LogType::ERROR) errors.push_back(text);
      if (type == engine::LogType::EXCEPTION) exceptions.push_back(text);
    });
    engine::Result<std::shared_ptr<GameContent>> game = LoadGame(engine);
    ASSERT_TRUE(game.Ok()) << game.Error();
    std::ostringstream out;
    // A winnable row gets 65 seconds against a limit of 60: a win at 62 still counts as won and
    // then fails on its time, which tells slow play from no win at all.
    const HeadlessResult result =
        PlayHeadless(engine, {.seconds = save.wins ? NORMAL_FIRST_STAGE_SECONDS + 5 : 20, .stages = 1}, out);

    // An assertion rather than an expectation, because errors[0] is read next and must exist.
    ASSERT_EQ(errors.size(), save.repair.empty() ? 0u : 1u) << "one line for the repair, and nothing else goes wrong";
    if (!save.repair.empty()) {
      EXPECT_THAT(errors[0], HasSubstr(save.repair));
    }
    // The message is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(exceptions.empty()) << exceptions.front();
    if (!save.wins) {
      EXPECT_NE(Stage::Instance(), nullptr) << "the stage is up and played";
      continue;
    }
    ASSERT_EQ(result.stagesWon, 1) << out.str();
    const std::string line = out.str();
    // Skips the six characters of " time " and reads the number after it; stod stops at the first
    // character that is not part of the number.
    EXPECT_LT(std::stod(line.substr(line.find(" time ") + 6)), NORMAL_FIRST_STAGE_SECONDS) << line;
  }
}

// A running program, its standard output and error sent to a file.
class Program {
 public:
  explicit Program(const std::vector<std::string>& arguments, const fs::path& output) {
    std::vector<char*> argv;
    // These pointers lead into the caller's strings, which outlive the spawn call. The list must
    // end with a null pointer.
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The order matters: descriptor 2 copies descriptor 1 after that one was opened on the file.
    // Sharing one file offset, the two streams do not overwrite each other.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    // No PATH search is made, so the first argument must be the program's path. The process id is
    // meaningful only when this succeeds.
    _started = posix_spawn(&_pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
  }
  // A failed assertion leaves the test early; this kills and reaps the child, which could
  // otherwise play on for a very long time.
  ~Program() {
    if (_started && !_ended) {
      ::kill(_pid, SIGKILL);
      Wait();
    }
  }
  bool Started() const { return _started; }
  // Call only after a successful start and before Wait: a process id of 0 would signal the test's
  // own process group.
  void Signal(int signal) { ::kill(_pid, signal); }
  // Blocks until the child ends and returns the raw status, to be read with WIFEXITED and its
  // companions. Call it once, since the child is reaped here.
  int Wait() {
    int status = 0;
    ::waitpid(_pid, &status, 0);
    _ended = true;
    return status;
  }

 private:
  pid_t _pid = 0;
  bool _started = false;
  bool _ended = false;
};

// The last hash the trace gives for each file.
std::map<std::string, std::string> LastTraced(const fs::path& trace) {
  std::map<std::string, std::string> last;
  std::ifstream in(trace);
  // Later lines overwrite earlier ones for the same name, which leaves the newest hash. A missing
  // trace gives an empty map.
  for (std::string seconds, name, hash; in >> seconds >> name >> hash;) last[name] = hash;
  return last;
}

// A file that does not exist yet counts as 0 lines, so polling may begin before the program has
// created it.
std::size_t LineCount(const fs::path& file) {
  std::ifstream in(file);
  std::size_t lines = 0;
  for (std::string line; std::getline(in, line);) ++lines;
  return lines;
}

std::string Contents(const fs::path& file) {
  std::ifstream in(file);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The trace's hash of some bytes: FNV-1a, 64 bits, as 16 hex digits.
std::string Fnv1a(const std::string& bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  // Bytes are taken as unsigned so that values from 128 up are not sign-extended, and the product
  // wraps modulo 2^64 as the hash requires. No bytes at all give cbf29ce484222325.
  for (unsigned char byte : bytes) hash = (hash ^ byte) * 1099511628211ull;
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

TEST_F(SaveRepairTest, TerminatingTheProgramRightAfterASaveWritesItBeforeTheProgramEnds) {
  if (!engine::testing::CAN_START_PROGRAMS) GTEST_SKIP() << engine::testing::CANNOT_START_PROGRAMS;
  const fs::path trace = dataFolder / "saves.trace", output = dataFolder / "out.txt";
  // The trace and the output stay outside this folder, so the final scan sees only what the
  // program keeps among its saves.
  const fs::path saves = dataFolder / "data";
  // The limits are far beyond what the test waits for, so that the signal ends the run and not the
  // program's own stop conditions.
  Program program({CORVATH_PROGRAM, "--headless", "--data-dir", saves.string(), "--seconds", "100000", "--stages",
                   "100000", "--save-trace", trace.string()},
                  output);
  ASSERT_TRUE(program.Started());
  // The game saves at every coin it earns; the signal follows the first saves at once, while the
  // writer is busiest.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (LineCount(trace) < 20 && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_GE(LineCount(trace), 20u) << "the game never saved";
  program.Signal(SIGTERM);
  const int status = program.Wait();

  // SIGTERM's default action would show here as death by signal; a normal exit means the program
  // handled it and finished by itself.
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_THAT(Contents(output), HasSubstr(" game seconds per wall second")) << "the usual summary";
  const std::map<std::string, std::string> last = LastTraced(trace);
  // Keeps the loop below from passing on an empty trace.
  ASSERT_TRUE(last.count("User.dat"));
  for (const auto& [name, hash] : last) {
    engine::Result<std::string> bytes = engine::ReadFile(saves / name);
    ASSERT_TRUE(bytes.Ok()) << bytes.Error();
    EXPECT_EQ(Fnv1a(*bytes), hash) << name << " holds the last state saved";
  }
  for (const auto& entry : fs::directory_iterator(saves)) EXPECT_NE(entry.path().extension(), ".tmp");
}

TEST_F(SaveRepairTest, AnEmptyDataFolderIsRefusedInsteadOfFallingBackToTheDefault) {
  if (!engine::testing::CAN_START_PROGRAMS) GTEST_SKIP() << engine::testing::CANNOT_START_PROGRAMS;
  const fs::path output = dataFolder / "out.txt";
  // No shell is involved, so the empty string arrives as a real argument. One frame keeps the run
  // short should the folder be accepted.
  Program program({CORVATH_PROGRAM, "--headless", "--frames", "1", "--data-dir", ""}, output);
  ASSERT_TRUE(program.Started());
  const int status = program.Wait();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), 0);
  EXPECT_THAT(Contents(output), HasSubstr("--data-dir: must not be empty"));
}

TEST_F(SaveRepairTest, StaleTemporaryFilesOfAKilledRunAreGoneWhenTheNextOneStarts) {
  for (const char* name : {"User.dat.tmp", "Params.dat.tmp"}) Write(name, "torn");
  engine::Engine engine({.dataFolder = dataFolder, .seed = 7});
  ASSERT_TRUE(LoadGame(engine).Ok());
  std::ostringstream out;
  PlayHeadless(engine, {.frames = 5}, out);
  // Checked while the engine is still alive, so the files must have gone during loading or the
  // first frames, not at shutdown.
  EXPECT_FALSE(fs::exists(dataFolder / "User.dat.tmp"));
  EXPECT_FALSE(fs::exists(dataFolder / "Params.dat.tmp"));
}

}  // namespace
}  // namespace corvath
