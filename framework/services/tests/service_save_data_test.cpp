// Save files: background writes, reading pending bytes, unreadable and unwritable files.

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "engine/core/file_io.h"
#include "engine/core/tests/engine_fixture.h"
#include "framework/services/service_save_data.h"

namespace org::vandrel::framework::services {

struct Counter {
  int value = 0;
};

// A tiny record format: "count=<n>".
template <>
struct SaveRecord<Counter> {
  static std::string Encode(const Counter& counter) { return "count=" + std::to_string(counter.value); }
  static engine::Result<Counter> Decode(std::string_view bytes) {
    if (bytes.substr(0, 6) != "count=") return engine::Failure{"not a counter"};
    return Counter{std::stoi(std::string(bytes.substr(6)))};
  }
};

namespace {

class ServiceSaveDataTest : public engine::testing::EngineFixture {
 protected:
  std::string OnDisk(const std::string& name) { return *engine::ReadFile(dataFolder / name); }
};

TEST_F(ServiceSaveDataTest, SavesLandOnDiskAndReadBackBeforeThey) {
  EXPECT_EQ(ServiceSaveData::GetPath("User.dat"), dataFolder.string() + "/User.dat");
  EXPECT_FALSE(ServiceSaveData::Load<Counter>("User.dat"));
  EXPECT_FALSE(ServiceSaveData::IsExists("User.dat"));

  for (int i = 1; i <= 100; ++i) ServiceSaveData::Save(Counter{i}, "User.dat");
  // Whether or not the writer got there yet, the newest record is what comes back.
  EXPECT_EQ(ServiceSaveData::Load<Counter>("User.dat")->value, 100);
  EXPECT_TRUE(ServiceSaveData::IsExists("User.dat"));
  ServiceSaveData::Flush();
  EXPECT_EQ(OnDisk("User.dat"), "count=100");
  EXPECT_FALSE(std::filesystem::exists(dataFolder / "User.dat.tmp"));

  ServiceSaveData::RemoveFile("User.dat");
  ServiceSaveData::RemoveFile("User.dat");  // a missing file is fine
  EXPECT_FALSE(ServiceSaveData::IsExists("User.dat"));
  EXPECT_TRUE(errors.empty());
}

TEST_F(ServiceSaveDataTest, RemovingDropsAPendingWrite) {
  ServiceSaveData::Save(Counter{1}, "Params.dat");
  ServiceSaveData::RemoveFile("Params.dat");
  ServiceSaveData::Flush();
  EXPECT_FALSE(std::filesystem::exists(dataFolder / "Params.dat"));
}

TEST_F(ServiceSaveDataTest, UnreadableFileIsKeptAsideAndReported) {
  { std::ofstream(dataFolder / "User.dat") << "garbage"; }
  EXPECT_FALSE(ServiceSaveData::Load<Counter>("User.dat"));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("User.dat"), std::string::npos);
  EXPECT_NE(errors[0].find("not a counter"), std::string::npos);
  EXPECT_EQ(OnDisk("User.dat.corrupt"), "garbage");
  EXPECT_FALSE(std::filesystem::exists(dataFolder / "User.dat"));

  ServiceSaveData::Save(Counter{3}, "User.dat");  // the new record does not overwrite the kept one
  ServiceSaveData::Flush();
  EXPECT_EQ(OnDisk("User.dat.corrupt"), "garbage");
  EXPECT_EQ(OnDisk("User.dat"), "count=3");
}

TEST_F(ServiceSaveDataTest, FailedWriteIsReportedAndTheOldFileStays) {
  ServiceSaveData::Save(Counter{1}, "User.dat");
  ServiceSaveData::Flush();
  // A folder where the temporary file should go makes the write fail.
  std::filesystem::create_directories(dataFolder / "User.dat.tmp");
  ServiceSaveData::Save(Counter{2}, "User.dat");
  ServiceSaveData::Flush();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("User.dat"), std::string::npos);
  EXPECT_EQ(OnDisk("User.dat"), "count=1");
}

// A 3 × 2 picture of six distinct colours, as a screenshot would be.
engine::render::Texture Picture() {
  std::vector<std::uint8_t> rgba;
  for (int i = 0; i < 6; ++i)
    for (std::uint8_t channel : {static_cast<std::uint8_t>(40 * i), static_cast<std::uint8_t>(250 - 40 * i),
                                 static_cast<std::uint8_t>(i % 2 ? 200 : 20), static_cast<std::uint8_t>(255)})
      rgba.push_back(channel);
  return {3, 2, rgba};
}

TEST_F(ServiceSaveDataTest, ImagesRoundTripAsPngExactlyAndAsJpegClosely) {
  const engine::render::Texture picture = Picture();
  ServiceSaveData::Save(picture, "shot.png", /*isPng=*/true, /*needCorrectPath=*/true);
  EXPECT_EQ(ServiceSaveData::LoadTexture("shot.png").Pixels(), picture.Pixels()) << "read back before it is written";
  ServiceSaveData::Flush();
  EXPECT_EQ(OnDisk("shot.png").substr(1, 3), "PNG");
  const engine::render::Texture png = ServiceSaveData::LoadTexture("shot.png");
  EXPECT_EQ(png.Width(), 3);
  EXPECT_EQ(png.Height(), 2);
  EXPECT_EQ(png.Pixels(), picture.Pixels());

  // Not through GetPath: the name is a full path. JPEG is lossy, so a plain area is compared.
  const engine::render::Texture plain(16, 8, [] {
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < 16 * 8; ++i) rgba.insert(rgba.end(), {200, 120, 40, 255});
    return rgba;
  }());
  ServiceSaveData::Save(plain, (dataFolder / "photo.jpg").string(), /*isPng=*/false, /*needCorrectPath=*/false);
  ServiceSaveData::Flush();
  EXPECT_EQ(OnDisk("photo.jpg").substr(0, 2), "\xFF\xD8");
  const engine::render::Texture jpeg = ServiceSaveData::LoadTexture("photo.jpg");
  ASSERT_EQ(jpeg.Width(), 16);
  ASSERT_EQ(jpeg.Height(), 8);
  int error = 0;
  for (std::size_t i = 0; i < jpeg.Pixels().size(); ++i)
    error = std::max(error, std::abs(jpeg.Pixels()[i] - plain.Pixels()[i]));
  EXPECT_LT(error, 8);
  EXPECT_TRUE(errors.empty());
}

TEST_F(ServiceSaveDataTest, MissingOrBrokenImagesGiveTheBlankTexture) {
  EXPECT_EQ(ServiceSaveData::LoadTexture("none.png").Width(), 1);
  EXPECT_TRUE(errors.empty()) << "a missing file is not an error";

  ServiceSaveData::Save(Picture(), "cut.png", true, true);
  ServiceSaveData::Flush();
  const std::string whole = OnDisk("cut.png");
  std::ofstream(dataFolder / "cut.png", std::ios::binary) << whole.substr(0, whole.size() / 2);
  std::ofstream(dataFolder / "text.png") << "not an image";
  for (const char* name : {"cut.png", "text.png"}) {
    const engine::render::Texture texture = ServiceSaveData::LoadTexture(name);
    EXPECT_EQ(texture.Width(), 1) << name;
    EXPECT_EQ(texture.Height(), 1) << name;
  }
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("cut.png"), std::string::npos);
}

TEST(ServiceSaveDataShutdownTest, EngineShutdownFlushesPendingSaves) {
  auto folder = engine::testing::FreshTempFolder();
  {
    engine::Engine engine({.dataFolder = folder});
    for (int i = 0; i < 50; ++i) ServiceSaveData::Save(Counter{i}, "User.dat");
  }
  EXPECT_EQ(*engine::ReadFile(folder / "User.dat"), "count=49");
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace org::vandrel::framework::services
