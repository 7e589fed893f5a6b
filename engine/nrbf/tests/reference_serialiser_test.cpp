// Our save files against the format's reference serialiser (mono's BinaryFormatter): the same
// bytes for the same values, read back by it with the same values, and its files read by us.
#include <gtest/gtest.h>

#include "engine/nrbf/param_list.h"
#include "engine/nrbf/tests/save_checker.h"
#include "engine/nrbf/user_record.h"

namespace engine::nrbf {
namespace {

using testing::BitsOf;
using testing::CheckerBuild;
using testing::HexOf;
using testing::ReadBytes;
using testing::RunChecker;
using testing::TempDir;
using testing::WriteBytes;

std::string Hex(const std::string& bytes) { return HexOf(bytes); }

// Coins and stage progress go through BitsOf because std::to_string keeps only six digits after
// the point, which could hide a difference in the stored value. The order of the arguments is a
// contract with the checker.
std::string WriteUserArguments(const std::filesystem::path& file, const UserRecord& user) {
  return "write-user '" + file.string() + "' " + BitsOf(user.coins) + " " + std::to_string(user.level) + " " +
         std::to_string(user.stage) + " " + BitsOf(user.stageProgress);
}

// Must match the checker's read-user output exactly, final newline included, since the whole
// output is compared. It also serves to compare two records, so the floating-point fields are
// compared through BitsOf there as well.
std::string UserLine(const UserRecord& user) {
  return "user " + BitsOf(user.coins) + " " + std::to_string(user.level) + " " + std::to_string(user.stage) + " " +
         BitsOf(user.stageProgress) + "\n";
}

// The list is made with `constructorCapacity` and then gets one Add per record.
std::string WriteParamsArguments(const std::filesystem::path& file, const ParamList& list, int constructorCapacity) {
  std::string arguments = "write-params '" + file.string() + "' " + std::to_string(constructorCapacity);
  // Names pass through HexOf since they may hold non-ASCII bytes, and the colon then separates
  // name from level.
  for (const ParamRecord& param : list.params) arguments += " " + HexOf(param.name) + ":" + std::to_string(param.level);
  return arguments;
}

std::string ParamsLines(const ParamList& list) {
  // The first line carries count, capacity and version, so a file with the right records but the
  // wrong number of spare slots or change count still fails.
  std::string lines = "params " + std::to_string(list.params.size()) + " " + std::to_string(list.capacity) + " " +
                      std::to_string(list.version) + "\n";
  for (const ParamRecord& param : list.params) lines += "param " + HexOf(param.name) + " " + std::to_string(param.level) + "\n";
  return lines;
}

// The second entry has a large double and a fraction with no exact binary form, and the third has
// negative values. The test for the other library picks the second by index, so keep the order in
// mind when adding entries.
const UserRecord USERS[] = {
    {.coins = 200, .level = 1, .stage = 1, .stageProgress = 0},
    {.coins = 1.2345678901234567e300, .level = 37, .stage = 120, .stageProgress = 0.4567f},
    {.coins = -12.25, .level = 0, .stage = -3, .stageProgress = 1},
};

struct ParamCase {
  const char* label;
  std::vector<ParamRecord> params;
  // 0: the list grows as records are added; otherwise the capacity it is made with.
  int constructorCapacity = 0;
};

std::vector<ParamCase> ParamCases() {
  const std::vector<ParamRecord> five = {{"army", 1}, {"damage", 12}, {"speed", 3}, {"farm_offline", 1}, {"earning", 250}};
  // The cases cover each way of writing spare slots: three records in 4 slots leave one null, five
  // in 8 or 16 leave 3 or 11 (a one-byte count), and one in 300 leaves 299 (a four-byte count).
  // The 200-character name needs a two-byte length, as one byte reaches only 127.
  return {
      {"empty", {}},
      {"five grown to eight", five},
      {"five in sixteen", five, 16},
      {"one null after three", {{"army", 2}, {"damage", 2}, {"speed", 2}}},
      {"long run of nulls", {{"army", 7}}, 300},
      {"non-ASCII and long names", {{"урон★", 4}, {std::string(200, 'x'), -1}, {"", 0}}},
  };
}

ParamList Expected(const ParamCase& test) {
  ParamList list = ParamListAfterAdds(test.params);
  // Only the capacity changes, as the number of adds stays the same. This holds while the
  // constructor capacity is at least the record count, as with 16 for five records; a smaller one
  // would grow during the adds.
  if (test.constructorCapacity > 0) list.capacity = test.constructorCapacity;
  return list;
}

TEST(ReferenceSerialiserTest, UserFilesMatchItsBytesAndReadBothWays) {
  TempDir dir;
  for (const UserRecord& user : USERS) {
    SCOPED_TRACE(UserLine(user));
    const auto ours = dir.Path() / "ours.dat";
    const auto theirs = dir.Path() / "theirs.dat";
    WriteBytes(ours, WriteUserRecord(user));
    testing::CheckerRun written = RunChecker(CheckerBuild::Game, WriteUserArguments(theirs, user));
    // The file names are reused for each user, so going on after a failed run could compare
    // against the previous user's file.
    ASSERT_TRUE(written.ok) << written.output;
    // Not fatal, so the two reading directions below are still checked when the bytes differ.
    EXPECT_EQ(Hex(ReadBytes(ours)), Hex(ReadBytes(theirs)));

    testing::CheckerRun read = RunChecker(CheckerBuild::Game, "read-user '" + ours.string() + "'");
    ASSERT_TRUE(read.ok) << read.output;
    EXPECT_EQ(read.output, UserLine(user));

    Result<UserRecord> back = ReadUserRecord(ReadBytes(theirs));
    ASSERT_TRUE(back.Ok()) << back.Error();
    EXPECT_EQ(UserLine(back.Value()), UserLine(user));
  }
}

TEST(ReferenceSerialiserTest, ParamFilesMatchItsBytesAndReadBothWays) {
  TempDir dir;
  for (const ParamCase& test : ParamCases()) {
    SCOPED_TRACE(test.label);
    // Our writer takes capacity and version from this list, while the checker gets only the
    // constructor capacity and the records and arrives at both by real adds. Equal bytes therefore
    // also confirm the growth computed by ParamListAfterAdds.
    const ParamList list = Expected(test);
    const auto ours = dir.Path() / "ours.dat";
    const auto theirs = dir.Path() / "theirs.dat";
    WriteBytes(ours, WriteParamList(list));
    testing::CheckerRun written = RunChecker(CheckerBuild::Game, WriteParamsArguments(theirs, list, test.constructorCapacity));
    ASSERT_TRUE(written.ok) << written.output;
    EXPECT_EQ(Hex(ReadBytes(ours)), Hex(ReadBytes(theirs)));

    testing::CheckerRun read = RunChecker(CheckerBuild::Game, "read-params '" + ours.string() + "'");
    ASSERT_TRUE(read.ok) << read.output;
    EXPECT_EQ(read.output, ParamsLines(list));

    Result<ParamList> back = ReadParamList(ReadBytes(theirs));
    ASSERT_TRUE(back.Ok()) << back.Error();
    EXPECT_EQ(back.Value(), list);
  }
}

TEST(ReferenceSerialiserTest, ReadsFilesOfAnotherLibraryWithPropertyFieldNames) {
  TempDir dir;
  const UserRecord user = USERS[1];
  const auto userFile = dir.Path() / "User.dat";
  testing::CheckerRun written = RunChecker(CheckerBuild::Ported, WriteUserArguments(userFile, user));
  ASSERT_TRUE(written.ok) << written.output;
  const std::string userBytes = ReadBytes(userFile);
  // Guards the point of the test: these really are the foreign names.
  ASSERT_NE(userBytes.find("<StageProgress>k__BackingField"), std::string::npos);
  ASSERT_NE(userBytes.find("PortedGame, Version="), std::string::npos);
  // There is no byte comparison here, because the library and field names differ from those we
  // write; only the values must agree.
  Result<UserRecord> readUser = ReadUserRecord(userBytes);
  ASSERT_TRUE(readUser.Ok()) << readUser.Error();
  EXPECT_EQ(UserLine(readUser.Value()), UserLine(user));

  // Copied, since the vector it comes from is a temporary. Index 1 is the list of five: it has to
  // contain records, or no record's field names would be in the file for the check below.
  const ParamCase test = ParamCases()[1];
  const auto paramsFile = dir.Path() / "Params.dat";
  written = RunChecker(CheckerBuild::Ported, WriteParamsArguments(paramsFile, Expected(test), test.constructorCapacity));
  ASSERT_TRUE(written.ok) << written.output;
  const std::string paramsBytes = ReadBytes(paramsFile);
  ASSERT_NE(paramsBytes.find("<Name>k__BackingField"), std::string::npos);
  Result<ParamList> readParams = ReadParamList(paramsBytes);
  ASSERT_TRUE(readParams.Ok()) << readParams.Error();
  EXPECT_EQ(readParams.Value(), Expected(test));
}

}  // namespace
}  // namespace engine::nrbf
