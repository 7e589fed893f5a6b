// Save files: background writes, deferred saves, reading pending bytes, unreadable and unwritable
// files.

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "engine/core/file_io.h"
#include "engine/core/tests/engine_fixture.h"
#include "engine/core/tests/unreadable_file.h"
#include "framework/services/service_save_data.h"

namespace org::vandrel::framework::services {

// Exercises the save service with a one-number record, comparing what it returns with what lies on
// disk. A save passes from the record's encoder to a background writer, and a load sees the newest
// bytes before they are written, so tests call Flush() or end the engine before looking at a file.
// A deferred save only marks its record as changed; it is encoded at the frame's end or when
// something uses the file sooner. Pending writes, the observer and the marks on unreadable files
// belong to one engine run, so several tests end the engine and start another on the same folder.
struct Counter {
  int value = 0;
};

// A tiny record format: "count=<n>".
template <>
struct SaveRecord<Counter> {
  static std::string Encode(const Counter& counter) { return "count=" + std::to_string(counter.value); }
  static engine::Result<Counter> Decode(std::string_view bytes) {
    // On input shorter than six characters, substr returns what there is, so "abc" fails the
    // comparison and does not throw. The substr(6) below is reached only when the prefix is
    // present.
    if (bytes.substr(0, 6) != "count=") return engine::Failure{"not a counter"};
    return Counter{std::stoi(std::string(bytes.substr(6)))};
  }
};

namespace {

// A record that changes many times a frame, kept as a controller keeps one.
struct DeferredCounter {
  // The encoder captures `this`, so a DeferredCounter must stay where it was built; copying or
  // moving it would leave the encoder reading the old object.
  explicit DeferredCounter(std::string filename = "User.dat")
      : save(std::move(filename), [this] {
          // Lets a test tell how often the record was really encoded, which the file's content
          // alone cannot show.
          ++encodes;
          return SaveRecord<Counter>::Encode(counter);
        }) {}
  void Set(int value) {
    // Stored before Changed(), so an encoding at any time after the mark finds the new value.
    counter.value = value;
    save.Changed();
  }

  Counter counter;
  int encodes = 0;
  // Declared last, so it is destroyed first: a change still unsaved at the record's end can be
  // encoded while counter and encodes are alive.
  ServiceSaveData::DeferredSave save;
};

class ServiceSaveDataTest : public engine::testing::EngineFixture {
 protected:
  // Reads past the service, so it does not see pending bytes. The result is dereferenced
  // unchecked, so the file has to exist.
  std::string OnDisk(const std::string& name) { return *engine::ReadFile(dataFolder / name); }
};

TEST_F(ServiceSaveDataTest, SavesLandOnDiskAndReadBackBeforeThey) {
  EXPECT_EQ(ServiceSaveData::GetPath("User.dat"), dataFolder.string() + "/User.dat");
  EXPECT_FALSE(ServiceSaveData::Load<Counter>("User.dat"));
  EXPECT_FALSE(ServiceSaveData::IsExists("User.dat"));

  for (int i = 1; i <= 100; ++i) ServiceSaveData::Save(Counter{i}, "User.dat");
  // Whether or not the writer got there yet, the newest record is what comes back.
  EXPECT_EQ(ServiceSaveData::Load<Counter>("User.dat")->value, 100);
  // True even if the file has not been written yet: a pending save counts as existing.
  EXPECT_TRUE(ServiceSaveData::IsExists("User.dat"));
  ServiceSaveData::Flush();
  EXPECT_EQ(OnDisk("User.dat"), "count=100");
  // The writer goes through a temporary file next to the target; none may remain after a completed
  // write.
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
  // Checked after a flush, since a write left in the queue would bring the removed file back just
  // then.
  EXPECT_FALSE(std::filesystem::exists(dataFolder / "Params.dat"));
}

TEST_F(ServiceSaveDataTest, DeferredChangesAreEncodedOnceAFrameAndSeenByAnyUseOfTheFileBefore) {
  std::vector<std::string> handed;
  // The observer is told of each record handed over for saving, which shows saves that later ones
  // replace before they reach the disk.
  ServiceSaveData::SetSaveObserver([&](const std::string&, std::string_view bytes) { handed.emplace_back(bytes); });
  DeferredCounter record;
  for (int i = 1; i <= 50; ++i) record.Set(i);
  EXPECT_EQ(record.encodes, 0);
  Frame();
  Frame();  // nothing changed since
  // Fifty changes cost one encoding, of the last value, and the second frame adds none.
  EXPECT_EQ(handed, (std::vector<std::string>{"count=50"}));

  // A read of the file within the frame gets the change, which the frame's end does not save again.
  record.Set(51);
  EXPECT_EQ(ServiceSaveData::Load<Counter>("User.dat")->value, 51);
  Frame();
  // One encoding for 50 and one for 51. The load made the second, and a frame that ignored this
  // would have made a third.
  EXPECT_EQ(record.encodes, 2);

  // A removal after a change wins, and a change after the removal brings the file back.
  record.Set(52);
  ServiceSaveData::RemoveFile("User.dat");
  Frame();
  EXPECT_FALSE(ServiceSaveData::IsExists("User.dat"));
  record.Set(53);
  // The question itself makes the service take up the waiting change; no frame has passed since
  // Set(53).
  EXPECT_TRUE(ServiceSaveData::IsExists("User.dat"));
  Frame();
  ServiceSaveData::Flush();
  EXPECT_EQ(OnDisk("User.dat"), "count=53");
}

TEST_F(ServiceSaveDataTest, AChangeWhileTheFilesBytesStillWaitIsEncodedOnceAndWrittenWithoutAFlush) {
  DeferredCounter record;
  record.Set(1);
  Frame();
  // The first record may still be waiting for the writer here. The service may hold this change
  // back meanwhile, but must neither lose it nor encode it anew on each frame.
  record.Set(2);
  auto written = [&] {
    engine::Result<std::string> bytes = engine::ReadFile(dataFolder / "User.dat");
    // The file may be missing on the first rounds, so Ok() is tested before the bytes are used.
    return bytes.Ok() && *bytes == "count=2";
  };
  // Frames go on as in play until the newest change is on disk.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!written() && std::chrono::steady_clock::now() < giveUp) {
    Frame();
    // Gives the writer real time to work; frames alone could run through faster than it rests
    // between writes.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Repeated after the loop so that running into the deadline fails with the bytes that were
  // found.
  EXPECT_EQ(OnDisk("User.dat"), "count=2");
  EXPECT_EQ(record.encodes, 2);
}

TEST_F(ServiceSaveDataTest, PauseFocusLossFlushAndTheRecordsEndWriteTheFramesNewestChange) {
  // Each way receives the optional by reference, so that the last one can destroy the record
  // itself.
  const std::pair<const char*, std::function<void(std::optional<DeferredCounter>&)>> ways[] = {
      {"pause", [&](auto&) {
         // No flush follows, so the pause must have put the bytes on disk before it returns.
         // Resuming leaves the engine running for the next way.
         engine.SetApplicationPaused(true);
         engine.SetApplicationPaused(false);
       }},
      {"focus loss", [&](auto&) {
         engine.SetApplicationFocused(false);
         engine.SetApplicationFocused(true);
       }},
      {"flush", [](auto&) { ServiceSaveData::Flush(); }},
      {"the record's end", [](auto& record) {
         // Destroying the record only has to hand over its last change; the flush then waits for
         // the write.
         record.reset();
         ServiceSaveData::Flush();
       }},
  };
  int value = 0;
  for (const auto& [way, write] : ways) {
    SCOPED_TRACE(way);
    // Built in place because the record cannot be moved. The values go up across the ways,
    // expecting 2, 4, 6 and 8, so a file left by the way before cannot pass.
    std::optional<DeferredCounter> record(std::in_place);
    record->Set(++value);
    record->Set(++value);
    write(record);
    EXPECT_EQ(OnDisk("User.dat"), "count=" + std::to_string(value));
  }
}

// The names of the kept copies of `name` in the data folder.
std::vector<std::string> KeptCopies(const std::filesystem::path& folder, const std::string& name) {
  std::vector<std::string> kept;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().rfind(name + ".corrupt-", 0) == 0) kept.push_back(entry.path().filename().string());
  // Directory order is unspecified. Sorting makes comparisons stable, and the callers rely on an
  // earlier copy's name sorting before a later one's.
  std::sort(kept.begin(), kept.end());
  return kept;
}

TEST_F(ServiceSaveDataTest, UndecodableFilesAreKeptAsideUnderNamesOfTheirOwn) {
  // The second round replaces the good "count=3" with new garbage, so two copies of one file name
  // have to exist side by side.
  for (const char* garbage : {"garbage", "more garbage"}) {
    { std::ofstream(dataFolder / "User.dat") << garbage; }
    EXPECT_FALSE(ServiceSaveData::Load<Counter>("User.dat"));
    // The load moves the file away and does not just copy it, so the name is free for the next
    // save.
    EXPECT_FALSE(std::filesystem::exists(dataFolder / "User.dat"));
    ServiceSaveData::Save(Counter{3}, "User.dat");  // the new record does not overwrite a kept one
    ServiceSaveData::Flush();
    EXPECT_EQ(OnDisk("User.dat"), "count=3");
  }
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("User.dat"), std::string::npos);
  EXPECT_NE(errors[0].find("not a counter"), std::string::npos);
  const std::vector<std::string> kept = KeptCopies(dataFolder, "User.dat");
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(OnDisk(kept[0]), "garbage");
  EXPECT_EQ(OnDisk(kept[1]), "more garbage");
  EXPECT_NE(errors[1].find(kept[1]), std::string::npos) << "the line names the copy";
}

TEST_F(ServiceSaveDataTest, AFileThatCannotBeOpenedIsLeftAloneForTheWholeRun) {
  { std::ofstream(dataFolder / "User.dat") << "count=7"; }
  {
    engine::testing::UnreadableFile unreadable(dataFolder / "User.dat");
    // Permissions do not hold back every user, a superuser for one, and then there is nothing to
    // test.
    if (!unreadable.Ok()) GTEST_SKIP() << "cannot make a file unreadable here";
    EXPECT_FALSE(ServiceSaveData::Load<Counter>("User.dat"));
    EXPECT_FALSE(ServiceSaveData::Load<Counter>("User.dat"));
    // Present though unreadable: the answer must not depend on whether the file can be opened.
    EXPECT_TRUE(ServiceSaveData::IsExists("User.dat"));
    // Neither the save nor the removal may touch the file, as its content is unknown and could be
    // a good record. The scope then ends, which makes it readable for the checks below.
    ServiceSaveData::Save(Counter{1}, "User.dat");
    ServiceSaveData::RemoveFile("User.dat");
    ServiceSaveData::Flush();
  }
  // Two failed loads, a save and a removal together give one line.
  ASSERT_EQ(errors.size(), 1u) << "said once";
  EXPECT_NE(errors[0].find("Permission denied"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("in memory"), std::string::npos) << errors[0];
  EXPECT_EQ(OnDisk("User.dat"), "count=7");
  EXPECT_TRUE(KeptCopies(dataFolder, "User.dat").empty()) << "not corrupt";

  // With the permissions fixed, the next run has the player's record back.
  owned.reset();
  engine::Engine next({.dataFolder = dataFolder, .seed = 1});
  EXPECT_EQ(ServiceSaveData::Load<Counter>("User.dat")->value, 7);
}

TEST_F(ServiceSaveDataTest, ARepairedRecordIsSavedAndItsOriginalKept) {
  // At most 10 in this record; the line names the file and the change.
  auto atMostTen = [](Counter& counter) {
    std::vector<std::string> changes;
    if (counter.value > 10) changes.push_back("value " + std::to_string(counter.value) + " set to 10");
    counter.value = std::min(counter.value, 10);
    return changes;
  };
  { std::ofstream(dataFolder / "User.dat") << "count=4"; }
  EXPECT_EQ(ServiceSaveData::Load<Counter>("User.dat", atMostTen)->value, 4);
  EXPECT_TRUE(errors.empty());
  EXPECT_TRUE(KeptCopies(dataFolder, "User.dat").empty()) << "nothing changed, nothing kept";

  { std::ofstream(dataFolder / "User.dat") << "count=99"; }
  EXPECT_EQ(ServiceSaveData::Load<Counter>("User.dat", atMostTen)->value, 10);
  // The load hands the repaired record over like any other save, so it reaches the disk only
  // through the writer.
  ServiceSaveData::Flush();
  EXPECT_EQ(OnDisk("User.dat"), "count=10");
  const std::vector<std::string> kept = KeptCopies(dataFolder, "User.dat");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(OnDisk(kept[0]), "count=99");
  ASSERT_EQ(errors.size(), 1u);
  // The file is named by its full path and the copy by its bare name, which lies in the same
  // folder.
  EXPECT_EQ(errors[0], "ServiceSaveData.Load: " + ServiceSaveData::GetPath("User.dat") +
                           ": value 99 set to 10; repaired, the file as it was is kept as " + kept[0]);
}

TEST_F(ServiceSaveDataTest, TemporaryFilesOfACrashedRunAreRemovedAtTheFirstUse) {
  for (const char* name : {"User.dat.tmp", "Params.dat.tmp"}) std::ofstream(dataFolder / name) << "torn";
  // Loading one file clears the leftovers of both, so the clean-up covers the folder and not just
  // the file asked for.
  EXPECT_FALSE(ServiceSaveData::Load<Counter>("User.dat"));
  EXPECT_FALSE(std::filesystem::exists(dataFolder / "User.dat.tmp"));
  EXPECT_FALSE(std::filesystem::exists(dataFolder / "Params.dat.tmp"));
}

TEST_F(ServiceSaveDataTest, FailingWritesAreToldOnceAndTheOldFileStays) {
  std::vector<std::string> lines;
  // Collects plain log lines apart from the fixture's errors, because the end of a failure streak
  // is reported as an ordinary message.
  engine.Log().OnMessage().Subscribe([&](const std::string& text, const std::string&, engine::LogType type) {
    if (type == engine::LogType::LOG) lines.push_back(text);
  });
  ServiceSaveData::Save(Counter{1}, "User.dat");
  ServiceSaveData::Flush();
  // A folder where the temporary file should go makes the write fail.
  std::filesystem::create_directories(dataFolder / "User.dat.tmp");
  // Runs from 2 to 29, so 28 writes fail, the number the recovery line must give. The flush in
  // each round keeps the saves from merging into fewer writes.
  for (int i = 2; i < 30; ++i) {
    ServiceSaveData::Save(Counter{i}, "User.dat");
    ServiceSaveData::Flush();
  }
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("User.dat"), std::string::npos);
  // A failed write never gets as far as replacing the target, so the last good record survives all
  // 28.
  EXPECT_EQ(OnDisk("User.dat"), "count=1");
  EXPECT_TRUE(lines.empty());

  std::filesystem::remove(dataFolder / "User.dat.tmp");
  ServiceSaveData::Save(Counter{30}, "User.dat");
  ServiceSaveData::Flush();
  EXPECT_EQ(OnDisk("User.dat"), "count=30");
  // Still the one error from the start of the streak: recovery adds a log line and no error.
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_EQ(lines, (std::vector<std::string>{"ServiceSaveData.Save: saves are written again, after 28 failed writes"}));
}

// A 3 × 2 picture of six distinct colours, as a screenshot would be.
engine::render::Texture Picture() {
  // Red rises by 40 and green falls by 40 per pixel, from (0, 250) to (200, 50), so each value
  // fits a byte and swapped pixels or channels would show.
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
  // A PNG file begins with a non-text byte followed by the letters "PNG", hence the offset of 1.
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
  // FF D8 is the marker that opens a JPEG file, so this proves the format and not just the file's
  // name.
  EXPECT_EQ(OnDisk("photo.jpg").substr(0, 2), "\xFF\xD8");
  const engine::render::Texture jpeg = ServiceSaveData::LoadTexture("photo.jpg");
  // Fatal, because the loop below uses the loaded picture's size to index both pixel arrays.
  ASSERT_EQ(jpeg.Width(), 16);
  ASSERT_EQ(jpeg.Height(), 8);
  int error = 0;
  for (std::size_t i = 0; i < jpeg.Pixels().size(); ++i)
    error = std::max(error, std::abs(jpeg.Pixels()[i] - plain.Pixels()[i]));
  // The largest difference in any one channel of any pixel, so a single bad spot cannot hide in an
  // average.
  EXPECT_LT(error, 8);
  EXPECT_TRUE(errors.empty());
}

TEST_F(ServiceSaveDataTest, MissingOrBrokenImagesGiveTheBlankTexture) {
  // The blank texture is 1 × 1, which none of the saved pictures is, so its width is enough to
  // recognise it.
  EXPECT_EQ(ServiceSaveData::LoadTexture("none.png").Width(), 1);
  EXPECT_TRUE(errors.empty()) << "a missing file is not an error";

  ServiceSaveData::Save(Picture(), "cut.png", true, true);
  ServiceSaveData::Flush();
  const std::string whole = OnDisk("cut.png");
  // Half a PNG keeps a valid beginning and fails only while its data is decoded; the text file
  // below fails at its first bytes. Both must end the same way, with one error each.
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

// The observer belongs to its run, and without an engine there is no folder to save into.
TEST_F(ServiceSaveDataTest, ANewEngineStartsWithoutTheLastRunsObserverAndNoEngineSavesNothing) {
  std::vector<std::string> observed;
  ServiceSaveData::SetSaveObserver([&observed](const std::string& name, std::string_view) { observed.push_back(name); });
  ServiceSaveData::Save(Counter{1}, "User.dat");
  // Ending the engine writes what is pending, so the file can be checked without a flush.
  owned.reset();
  EXPECT_EQ(OnDisk("User.dat"), "count=1");

  ServiceSaveData::Save(Counter{2}, "User.dat");
  ServiceSaveData::Flush();
  // The file with "count=1" is still in the folder, but without an engine the service has no
  // folder to look in.
  EXPECT_FALSE(ServiceSaveData::Load<Counter>("User.dat"));
  EXPECT_FALSE(ServiceSaveData::IsExists("User.dat"));

  engine::Engine next({.dataFolder = dataFolder, .seed = 1});
  ServiceSaveData::Save(Counter{3}, "User.dat");
  ServiceSaveData::Flush();
  // One entry, from the first run: neither the save without an engine nor the one in the new run
  // reached the old observer.
  EXPECT_EQ(observed, (std::vector<std::string>{"User.dat"}));
  EXPECT_EQ(OnDisk("User.dat"), "count=3");
}

TEST(ServiceSaveDataShutdownTest, EngineShutdownWritesPendingAndDeferredSaves) {
  auto folder = engine::testing::FreshTempFolder();
  DeferredCounter deferred("Params.dat");  // outlives the engine: its change goes out at shutdown
  {
    engine::Engine engine({.dataFolder = folder});
    for (int i = 0; i < 50; ++i) ServiceSaveData::Save(Counter{i}, "User.dat");
    // One frame passes before the deferred changes, so they have had no frame's end to save them
    // and depend on the shutdown alone.
    engine.Step(1.0f / 60);
    deferred.Set(1);
    deferred.Set(2);
  }
  // Read after the engine's scope has closed. Neither file was flushed by hand, and each holds its
  // newest value.
  EXPECT_EQ(*engine::ReadFile(folder / "User.dat"), "count=49");
  EXPECT_EQ(*engine::ReadFile(folder / "Params.dat"), "count=2");
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace org::vandrel::framework::services
