// The background writer: which file goes next, coalescing behind a slow write and during a rest,
// the rhythm without a thread, and how failures are told.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/core/threads.h"
#include "framework/services/save_file_writer.h"

namespace org::vandrel::framework::services {
namespace {

// Stands in for the disk: records each write, can hold the first one until released, and fails
// the files it is told to.
class FakeDisk {
 public:
  SaveFileWriter::WriteFunction Function() {
    return [this](const std::filesystem::path& path, std::string_view bytes) -> engine::Result<bool> {
      std::unique_lock lock(_mutex);
      _started = true;
      _changed.notify_all();
      _changed.wait(lock, [&] { return !_holding; });
      writes.push_back(path.string() + "=" + std::string(bytes));
      _changed.notify_all();
      if (failing.count(path.string())) return engine::Failure{path.string() + ": disk full"};
      return true;
    };
  }
  void Hold() { _holding = true; }
  // Waits until a write is under way (and held).
  void WaitForStart() {
    std::unique_lock lock(_mutex);
    _changed.wait(lock, [&] { return _started; });
  }
  // Waits (a generous while) until `count` writes were made.
  bool WaitForWrites(std::size_t count) {
    std::unique_lock lock(_mutex);
    return _changed.wait_for(lock, std::chrono::seconds(20), [&] { return writes.size() >= count; });
  }
  void Release() {
    std::lock_guard lock(_mutex);
    _holding = false;
    _changed.notify_all();
  }

  std::vector<std::string> writes;  // read once the writer is flushed
  std::set<std::string> failing;    // changed only while the writer is flushed

 private:
  std::mutex _mutex;
  std::condition_variable _changed;
  bool _holding = false;
  bool _started = false;
};

TEST(SaveFileWriterTest, BehindASlowWriteEachFileWaitsOnceWithItsNewestBytesInTheOrderItsChangesBegan) {
  if (!engine::HAS_THREADS) GTEST_SKIP() << "holds a write on the writer's thread; without threads each write is made at once";
  FakeDisk disk;
  disk.Hold();
  SaveFileWriter writer({.write = disk.Function()});
  writer.Submit("gate", "slow");
  disk.WaitForStart();
  // "User.dat" changed first and keeps its turn however often either file changes again; neither
  // the lower name nor the latest change goes first.
  writer.Submit("User.dat", "u1");
  writer.Submit("Params.dat", "p1");
  for (int i = 2; i <= 50; ++i) {
    writer.Submit("User.dat", "u" + std::to_string(i));
    writer.Submit("Params.dat", "p" + std::to_string(i));
  }
  writer.Submit("User.dat", "u51");
  EXPECT_EQ(writer.Pending("User.dat"), "u51");
  EXPECT_EQ(writer.Pending("gate"), "slow");
  disk.Release();
  writer.Flush();
  EXPECT_EQ(disk.writes, (std::vector<std::string>{"gate=slow", "User.dat=u51", "Params.dat=p50"}));
  EXPECT_FALSE(writer.Pending("User.dat"));
}

TEST(SaveFileWriterTest, ARestingWriterOnlyTakesNewBytesUntilAFlushOrItsEnd) {
  if (!engine::HAS_THREADS) GTEST_SKIP() << "rests on the writer's thread; the build without threads pumps the writer itself";
  FakeDisk disk;
  {
    SaveFileWriter writer({.write = disk.Function(), .rest = std::chrono::hours(1)});
    writer.Submit("User.dat", "u1");
    ASSERT_TRUE(disk.WaitForWrites(1)) << "a sleeping writer wakes for a change";
    writer.Flush();  // now resting
    writer.Submit("User.dat", "u2");
    writer.Submit("User.dat", "u3");
    EXPECT_EQ(writer.Pending("User.dat"), "u3");
    EXPECT_EQ(disk.writes.size(), 1u);
    writer.Flush();
    EXPECT_EQ(disk.writes.back(), "User.dat=u3");
    writer.Submit("User.dat", "u4");
  }
  EXPECT_EQ(disk.writes, (std::vector<std::string>{"User.dat=u1", "User.dat=u3", "User.dat=u4"}));
}

TEST(SaveFileWriterTest, AChangeMadeDuringARestIsWrittenWhenTheRestEnds) {
  if (!engine::HAS_THREADS) GTEST_SKIP() << "rests on the writer's thread; the build without threads pumps the writer itself";
  FakeDisk disk;
  SaveFileWriter writer({.write = disk.Function(), .rest = std::chrono::milliseconds(5)});
  writer.Submit("User.dat", "u1");
  ASSERT_TRUE(disk.WaitForWrites(1));
  writer.Submit("User.dat", "u2");
  ASSERT_TRUE(disk.WaitForWrites(2)) << "no flush needed";
  EXPECT_EQ(disk.writes.back(), "User.dat=u2");
}

// Two seconds of frames, each with a change that is handed over, as the save service does, once
// the file's last bytes were taken: the disk never falls more than a quarter second behind, and is
// written at most once per rest.
TEST(SaveFileWriterTest, WithoutAThreadFramesKeepTheDiskCloseBehindAtABoundedRate) {
  using namespace std::chrono;
  constexpr auto FRAME = microseconds(16'667);
  FakeDisk disk;
  SaveFileWriter writer({.write = disk.Function(), .threaded = false});
  const SaveFileWriter::Clock::time_point start = SaveFileWriter::Clock::now();
  SaveFileWriter::Clock::time_point oldestUnwritten = start;
  int handed = -1;
  for (int frame = 0; frame < 120; ++frame) {
    const auto now = start + frame * FRAME;
    const std::size_t before = disk.writes.size();
    writer.Pump(now);
    if (disk.writes.size() > before) {
      ASSERT_EQ(disk.writes.back(), "User.dat=" + std::to_string(handed));
      oldestUnwritten = start + (handed + 1) * FRAME;
    }
    if (!writer.Waiting("User.dat")) {
      writer.Submit("User.dat", std::to_string(frame));
      handed = frame;
    }
    ASSERT_LE(now - oldestUnwritten, milliseconds(250)) << "frame " << frame;
  }
  EXPECT_LE(disk.writes.size(), 2 * 1000 / SaveFileWriter::DEFAULT_REST.count() + 1) << "one write per rest";
  writer.Submit("User.dat", "last");
  writer.Flush();
  EXPECT_EQ(disk.writes.back(), "User.dat=last");
}

// Buffers go round between caller and writer: what comes back is always empty, whichever file it
// served, and each file's bytes land under its own name.
TEST(SaveFileWriterTest, ExchangedBuffersComeBackEmptyAndEachFilesBytesLandUnderItsName) {
  FakeDisk disk;
  SaveFileWriter writer({.write = disk.Function(), .threaded = false});
  std::string buffer;
  for (const char* bytes : {"u1", "u2"}) {  // the second replaces the first, still pending
    buffer = bytes;
    writer.Exchange("User.dat", buffer);
    EXPECT_EQ(buffer, "");
  }
  EXPECT_EQ(writer.Pending("User.dat"), "u2");
  writer.Flush();
  buffer = "p1";
  writer.Exchange("Params.dat", buffer);
  EXPECT_EQ(buffer, "");
  buffer = "u3";
  writer.Exchange("User.dat", buffer);
  writer.Flush();
  EXPECT_EQ(disk.writes, (std::vector<std::string>{"User.dat=u2", "Params.dat=p1", "User.dat=u3"}));
}

TEST(SaveFileWriterTest, AStreakOfFailuresIsToldOnceWhenItStartsAndOnceWhenItEnds) {
  FakeDisk disk;
  SaveFileWriter writer({.write = disk.Function()});
  disk.failing = {"User.dat", "Params.dat"};
  for (int i = 0; i < 40; ++i) {
    writer.Submit(i % 2 ? "User.dat" : "Params.dat", std::to_string(i));
    writer.Flush();
  }
  std::vector<SaveFileWriter::Notice> notices = writer.TakeNotices();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_TRUE(notices[0].failing);
  EXPECT_EQ(notices[0].text, "Params.dat: disk full");

  // One file works again, the other still fails: the streak goes on, quietly.
  disk.failing = {"User.dat"};
  for (const char* path : {"Params.dat", "User.dat", "Params.dat"}) {
    writer.Submit(path, "x");
    writer.Flush();
  }
  EXPECT_TRUE(writer.TakeNotices().empty());

  disk.failing.clear();
  writer.Submit("User.dat", "ok");
  writer.Flush();
  writer.Submit("User.dat", "ok again");
  writer.Flush();
  notices = writer.TakeNotices();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_FALSE(notices[0].failing);
  EXPECT_EQ(notices[0].text, "saves are written again, after 41 failed writes");

  disk.failing = {"User.dat"};  // a new streak is told again
  writer.Submit("User.dat", "no");
  writer.Flush();
  EXPECT_EQ(writer.TakeNotices().size(), 1u);
}

}  // namespace
}  // namespace org::vandrel::framework::services
