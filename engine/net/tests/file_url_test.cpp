// "file" URLs: paths survive the round trip whatever their characters, foreign or broken URLs are
// refused, and reading one keeps to its size limit.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/tests/engine_fixture.h"
#include "engine/net/file_url.h"

namespace engine::net {
namespace {

// The samples hold characters that mean something in a URL, bytes beyond ASCII, and a name that
// already looks escaped: "/x/50%25" must become "/x/50%2525", or reading it back would give
// "/x/50%".
TEST(FileUrlTest, PathsComeBackFromTheirUrlsWhateverTheyHold) {
  for (const char* path : {"/tmp/plain.png", "/tmp/a b/c%d#e?f.png", "/data/\xC3\xBC\xE2\x82\xAC.jpg", "/x/50%25"}) {
    SCOPED_TRACE(path);
    const std::string url = FileUrl(path);
    EXPECT_EQ(url.find_first_of(" #?"), std::string::npos);
    EXPECT_EQ(PathFromFileUrl(url), std::filesystem::path(path));
  }
  EXPECT_EQ(FileUrl("/a b"), "file:///a%20b");
}

TEST(FileUrlTest, OnlyLocalFileUrlsGiveAPath) {
  struct Case {
    const char* url;
    const char* path;  // null: refused
  };
  const Case cases[] = {
      {"file:///tmp/a.png", "/tmp/a.png"},
      {"FILE://localhost/tmp/a.png", "/tmp/a.png"},
      {"file:///tmp/a.png?x=1#top", "/tmp/a.png"},
      {"file:///tmp/%41", "/tmp/A"},
      {"http://host/a.png", nullptr},
      {"file://otherhost/a.png", nullptr},
      {"file:relative.png", nullptr},
      {"file://", nullptr},
      {"file:///bad%4", nullptr},
      {"file:///bad%zz", nullptr},
      {"file:///zero%00byte", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    if (c.path)
      EXPECT_EQ(PathFromFileUrl(c.url), std::filesystem::path(c.path));
    else
      EXPECT_EQ(PathFromFileUrl(c.url), std::nullopt);
  }
}

TEST(FileUrlTest, ReadingGivesTheBytesOrSaysWhyNot) {
  const std::filesystem::path folder = testing::FreshTempFolder();
  // The temporary stream closes at the end of the statement, so the bytes are on file before they
  // are read.
  std::ofstream(folder / "five") << "12345";
  std::filesystem::create_directory(folder / "dir");

  // The limit equals the file's size, which is still allowed.
  WebResponse read = ReadFileUrl(FileUrl(folder / "five"), 5);
  EXPECT_TRUE(read.Succeeded());
  EXPECT_EQ(read.body, "12345");

  struct Case {
    std::string url;
    const char* error;
  };
  const Case refused[] = {
      {FileUrl(folder / "five"), "larger than 4 bytes"},
      {FileUrl(folder / "missing"), "no such file"},
      {FileUrl(folder / "dir"), "no such file"},
      {"http://127.0.0.1/five", "not a file URL"},
  };
  // A limit of 4 is one byte short for "five"; the other cases fail before any size is compared. A
  // directory counts as no such file because only regular files are read.
  for (const Case& c : refused) {
    SCOPED_TRACE(c.url);
    WebResponse response = ReadFileUrl(c.url, 4);
    EXPECT_EQ(response.result, WebResult::FAILED);
    EXPECT_NE(response.error.find(c.error), std::string::npos) << response.error;
    EXPECT_TRUE(response.body.empty());
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace engine::net
