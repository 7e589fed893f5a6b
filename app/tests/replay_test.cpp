// A headless run replays: the same seed, flags and fresh data folder print the same bytes, and a run
// without a seed prints the one that replays it. The program itself runs, as a player would run it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/tests/engine_fixture.h"
#include "engine/core/tests/subprocess.h"

namespace corvath {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Everything after the first line.
std::string AfterSeedLine(const std::string& out) {
  const std::size_t end = out.find('\n');
  return end == std::string::npos ? std::string() : out.substr(end + 1);
}

class ReplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!engine::testing::CAN_START_PROGRAMS) GTEST_SKIP() << engine::testing::CANNOT_START_PROGRAMS;
  }
  ~ReplayTest() override {
    std::error_code ignored;
    for (const std::filesystem::path& folder : _folders) std::filesystem::remove_all(folder, ignored);
  }

  // Five stages with videos taken (so the ad network's draws count too), on a fresh data folder,
  // at a coarse frame time to keep it quick. Returns standard output; standard error is dropped.
  std::string Play(const std::string& extraFlags) {
    const std::filesystem::path& folder = _folders.emplace_back(engine::testing::FreshTempFolder());
    const std::string command = std::string(CORVATH_PROGRAM) + " --headless --stages 5 --ads watch --frame-time 0.1 " +
                                extraFlags + " --data-dir '" + folder.string() + "' 2>/dev/null";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) {
      ADD_FAILURE() << "cannot run " << command;
      return {};
    }
    std::string out;
    char buffer[4096];
    for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, read);
    const int status = ::pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command << "\n" << out;
    return out;
  }

 private:
  std::vector<std::filesystem::path> _folders;
};

TEST_F(ReplayTest, TheSameSeedPlaysTheSameRunByteForByte) {
  const std::string first = Play("--seed 42");
  ASSERT_THAT(first, StartsWith("seed 42\n"));
  EXPECT_THAT(first, HasSubstr("\nstage 5 time "));
  EXPECT_TRUE(std::regex_search(first, std::regex("\nads: [1-9][0-9]* videos shown"))) << first;
  EXPECT_EQ(Play("--seed 42"), first);
  // The seed is what decides: another one plays another run.
  EXPECT_NE(AfterSeedLine(Play("--seed 43")), AfterSeedLine(first));
}

TEST_F(ReplayTest, ARunWithoutASeedPrintsTheSeedThatReplaysIt) {
  const std::string first = Play("");
  std::smatch seed;
  ASSERT_TRUE(std::regex_search(first, seed, std::regex("^seed ([0-9]+)\n"))) << first;
  EXPECT_EQ(Play("--seed " + seed[1].str()), first);
}

}  // namespace
}  // namespace corvath
