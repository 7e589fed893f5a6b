// Save files: background writes, reading pending bytes, unreadable and unwritable files.

#include <fstream>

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
