// Our save files against the format's reference serialiser (mono's BinaryFormatter): the same
// bytes for the same values, read back by it with the same values, and its files read by us.
#include <gtest/gtest.h>

#include "engine/core/tests/subprocess.h"
#include "game/model/params_file.h"
#include "game/model/tests/save_checker.h"
#include "game/model/user_data_record.h"

namespace org::vandrel::corvath {
namespace {

using framework::services::SaveRecord;
using game_model_testing::BitsOf;
using game_model_testing::CheckerBuild;
using game_model_testing::CheckerRun;
using game_model_testing::HexOf;
using game_model_testing::ReadBytes;
using game_model_testing::RunChecker;
using game_model_testing::TempDir;
using game_model_testing::WriteBytes;
using pellmoor::models::UserData;

// Coins and stage progress travel as bit patterns, so no decimal rounding can change them on the
// way. The BitsOf overload follows the field's type: a double of 200 becomes 4069000000000000 and
// a float of 1 becomes 3f800000.
std::string WriteUserArguments(const std::filesystem::path& file, const UserData& user) {
  return "write-user '" + file.string() + "' " + BitsOf(user.Coins()) + " " + std::to_string(user.Level()) + " " +
         std::to_string(user.Stage()) + " " + BitsOf(user.StageProgress());
}

// The line the checker prints for a user. Two users with equal lines have the same bits in every
// field, so the tests also use it to compare decoded records.
std::string UserLine(const UserData& user) {
  return "user " + BitsOf(user.Coins()) + " " + std::to_string(user.Level()) + " " + std::to_string(user.Stage()) +
         " " + BitsOf(user.StageProgress()) + "\n";
}

// The list is made with `constructorCapacity` and then gets one Add per entry.
std::string WriteParamsArguments(const std::filesystem::path& file, const ParamsFile& list, int constructorCapacity) {
  // Names go as hexadecimal, so the shell sees no quotes, spaces or non-ASCII bytes. An empty name
  // at level 0 becomes ":0", which is still one argument.
  std::string arguments = "write-params '" + file.string() + "' " + std::to_string(constructorCapacity);
  for (const ParamsFile::Entry& entry : list.entries) arguments += " " + HexOf(entry.name) + ":" + std::to_string(entry.level);
  return arguments;
}

// The first line holds count, capacity and version, so a list with the right entries but the wrong
// spare room or change count still differs. Five entries grown to eight give "params 5 8 5".
std::string ParamsLines(const ParamsFile& list) {
  std::string lines = "params " + std::to_string(list.entries.size()) + " " + std::to_string(list.capacity) + " " +
                      std::to_string(list.version) + "\n";
  for (const ParamsFile::Entry& entry : list.entries) lines += "param " + HexOf(entry.name) + " " + std::to_string(entry.level) + "\n";
  return lines;
}

// Plain values, then a very large double with many digits beside a fraction, then negative and
// zero values, so that sign, exponent and low bits all have to survive.
const UserData USERS[] = {
    UserData::FromValues(200, 1, 1, 0),
    UserData::FromValues(1.2345678901234567e300, 37, 120, 0.4567f),
    UserData::FromValues(-12.25, 0, -3, 1),
};

struct ParamCase {
  const char* label;
  std::vector<ParamsFile::Entry> entries;
  // 0: the list grows as entries are added; otherwise the capacity it is made with.
  int constructorCapacity = 0;
};

// The cases differ mainly in the empty slots after the entries: none, 3, 11, 1 and 299. The format
// writes a single null and short and long runs of nulls in different ways, and 299 no longer fits
// a one-byte count. The 200-byte name likewise needs a length prefix of more than one byte, and
// "урон★" has 5 characters but 11 bytes.
std::vector<ParamCase> ParamCases() {
  const std::vector<ParamsFile::Entry> five = {{"army", 1}, {"damage", 12}, {"speed", 3}, {"farm_offline", 1}, {"earning", 250}};
  return {
      {"empty", {}},
      {"five grown to eight", five},
      {"five in sixteen", five, 16},
      {"one null after three", {{"army", 2}, {"damage", 2}, {"speed", 2}}},
      {"long run of nulls", {{"army", 7}}, 300},
      {"non-ASCII and long names", {{"урон★", 4}, {std::string(200, 'x'), -1}, {"", 0}}},
  };
}

// A given capacity replaces the grown one but leaves the version at one per entry. This holds only
// while the capacity is at least the number of entries, as with 5 in 16; otherwise the reference
// list would grow as well.
ParamsFile Expected(const ParamCase& test) {
  ParamsFile list = ParamsFile::Grown(test.entries);
  if (test.constructorCapacity > 0) list.capacity = test.constructorCapacity;
  return list;
}

TEST(ReferenceSerialiserTest, UserFilesMatchItsBytesAndReadBothWays) {
  // Skips only where the platform cannot start programs at all.
  if (!engine::testing::CAN_START_PROGRAMS) GTEST_SKIP() << engine::testing::CANNOT_START_PROGRAMS;
  TempDir dir;
  for (const UserData& user : USERS) {
    SCOPED_TRACE(UserLine(user));
    const auto ours = dir.Path() / "ours.dat";
    const auto theirs = dir.Path() / "theirs.dat";
    WriteBytes(ours, SaveRecord<UserData>::Encode(user));
    CheckerRun written = RunChecker(CheckerBuild::Game, WriteUserArguments(theirs, user));
    ASSERT_TRUE(written.ok) << written.output;
    // Compared as hexadecimal so that a mismatch prints readable text instead of raw bytes. Equal
    // bytes alone would not show that either side can read them, hence the two reads below.
    EXPECT_EQ(HexOf(ReadBytes(ours)), HexOf(ReadBytes(theirs)));

    CheckerRun read = RunChecker(CheckerBuild::Game, "read-user '" + ours.string() + "'");
    ASSERT_TRUE(read.ok) << read.output;
    EXPECT_EQ(read.output, UserLine(user));

    engine::Result<UserData> back = SaveRecord<UserData>::Decode(ReadBytes(theirs));
    ASSERT_TRUE(back.Ok()) << back.Error();
    EXPECT_EQ(UserLine(back.Value()), UserLine(user));
  }
}

// Takes the same three steps as the user test. The version is compared as well, so the reference
// list must really be filled with one Add per entry.
TEST(ReferenceSerialiserTest, ParamFilesMatchItsBytesAndReadBothWays) {
  if (!engine::testing::CAN_START_PROGRAMS) GTEST_SKIP() << engine::testing::CANNOT_START_PROGRAMS;
  TempDir dir;
  for (const ParamCase& test : ParamCases()) {
    SCOPED_TRACE(test.label);
    const ParamsFile list = Expected(test);
    const auto ours = dir.Path() / "ours.dat";
    const auto theirs = dir.Path() / "theirs.dat";
    WriteBytes(ours, SaveRecord<ParamsFile>::Encode(list));
    CheckerRun written = RunChecker(CheckerBuild::Game, WriteParamsArguments(theirs, list, test.constructorCapacity));
    ASSERT_TRUE(written.ok) << written.output;
    EXPECT_EQ(HexOf(ReadBytes(ours)), HexOf(ReadBytes(theirs)));

    CheckerRun read = RunChecker(CheckerBuild::Game, "read-params '" + ours.string() + "'");
    ASSERT_TRUE(read.ok) << read.output;
    EXPECT_EQ(read.output, ParamsLines(list));

    engine::Result<ParamsFile> back = SaveRecord<ParamsFile>::Decode(ReadBytes(theirs));
    ASSERT_TRUE(back.Ok()) << back.Error();
    EXPECT_EQ(back.Value(), list);
  }
}

// Decoding must go by the record's shape, not by one library's exact names: the same values
// written with property backing fields and another library name have to read back equal.
TEST(ReferenceSerialiserTest, ReadsFilesOfAnotherLibraryWithPropertyFieldNames) {
  if (!engine::testing::CAN_START_PROGRAMS) GTEST_SKIP() << engine::testing::CANNOT_START_PROGRAMS;
  TempDir dir;
  const UserData user = USERS[1];
  const auto userFile = dir.Path() / "User.dat";
  CheckerRun written = RunChecker(CheckerBuild::Ported, WriteUserArguments(userFile, user));
  ASSERT_TRUE(written.ok) << written.output;
  const std::string userBytes = ReadBytes(userFile);
  // Guards the point of the test: these really are the foreign names.
  ASSERT_NE(userBytes.find("<StageProgress>k__BackingField"), std::string::npos);
  // The library name has to be foreign too, not only the field names.
  ASSERT_NE(userBytes.find("PortedGame, Version="), std::string::npos);
  engine::Result<UserData> readUser = SaveRecord<UserData>::Decode(userBytes);
  ASSERT_TRUE(readUser.Ok()) << readUser.Error();
  EXPECT_EQ(UserLine(readUser.Value()), UserLine(user));

  // A copy, because ParamCases() returns a temporary vector and a reference to its element would
  // dangle after this line.
  const ParamCase test = ParamCases()[1];
  const auto paramsFile = dir.Path() / "Params.dat";
  written = RunChecker(CheckerBuild::Ported, WriteParamsArguments(paramsFile, Expected(test), test.constructorCapacity));
  ASSERT_TRUE(written.ok) << written.output;
  const std::string paramsBytes = ReadBytes(paramsFile);
  ASSERT_NE(paramsBytes.find("<Name>k__BackingField"), std::string::npos);
  engine::Result<ParamsFile> readParams = SaveRecord<ParamsFile>::Decode(paramsBytes);
  ASSERT_TRUE(readParams.Ok()) << readParams.Error();
  EXPECT_EQ(readParams.Value(), Expected(test));
}

}  // namespace
}  // namespace org::vandrel::corvath
