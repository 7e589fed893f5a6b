// A request's file name: the exact replacement of ":" and "/", which names are refused as files
// in the data folder, and the path that follows.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/tests/engine_fixture.h"
#include "framework/services/loader/task_data.h"

namespace org::vandrel::framework::services {
namespace {

// One character replaces one character, so "://" becomes three underscores and the length stays
// the same. Other characters, such as "?", pass unchanged.
TEST(TaskDataTest, ColonsAndSlashesBecomeUnderscores) {
  struct Case {
    const char* url;
    const char* name;
  };
  const Case cases[] = {
      {"http://a.b/c/d.png", "http___a.b_c_d.png"},
      {"https://host:8080/x?y=1", "https___host_8080_x?y=1"},
      {"file:///tmp/a.png", "file____tmp_a.png"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(TaskData::ConvertUrlToFilenamePath(c.url), c.name) << c.url;
}

TEST(TaskDataTest, OnlyNamesThatFitTheDataFolderAreStorable) {
  struct Case {
    std::string name;
    bool storable;
  };
  // Names of 251 and 252 bytes stand on either side of the limit. The zero byte case needs its
  // length of 3, or the string would end after "a" and be storable.
  const Case cases[] = {
      {"http___a_b.png", true},
      {std::string(TaskData::MAX_FILE_NAME_BYTES, 'x'), true},
      {std::string(TaskData::MAX_FILE_NAME_BYTES + 1, 'x'), false},
      {"", false},
      {".", false},
      {"..", false},
      {"a/b", false},
      {std::string("a\0b", 3), false},
  };
  for (const Case& c : cases) EXPECT_EQ(TaskData::IsStorableFileName(c.name), c.storable) << c.name.size();
}

// Runs an engine for each test; without one, Path stays empty for every name.
class TaskDataPathTest : public engine::testing::EngineFixture {};

TEST_F(TaskDataPathTest, APathOnlyForStorableNames) {
  EXPECT_EQ(TaskData("http://a/b.png", nullptr, nullptr).Path, dataFolder.native() + "/http___a_b.png");
  // "http___a_" and 300 letters make 309 bytes, over the limit of 251.
  EXPECT_EQ(TaskData("http://a/" + std::string(300, 'x'), nullptr, nullptr).Path, "");
}

}  // namespace
}  // namespace org::vandrel::framework::services
