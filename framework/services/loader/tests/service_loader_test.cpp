// The image loader against a local HTTP server: caching and reference counts, the JPEG copy and
// the next run that reads it, one download at a time with a rest between, failed downloads,
// cancelling, stopping and resuming, and URLs that cannot be file names.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/file_io.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/tests/engine_fixture.h"
#include "engine/net/tests/local_http_server.h"
#include "engine/render/image_codec.h"
#include "framework/core/tests/logged_lines.h"
#include "framework/core/tests/logging_console.h"
#include "framework/services/loader/downloaded_image.h"
#include "framework/services/loader/service_loader.h"
#include "framework/services/service_save_data.h"

namespace org::vandrel::framework::services {
namespace {

using engine::render::Texture;
using Lines = std::vector<std::string>;

// The temporary stream closes at the end of the statement, so the file is complete before the
// server or the loader reads it. Binary mode keeps image bytes from being translated.
void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// 3 × 2, one pixel half transparent.
Texture SmallImage() {
  // Row by row, four bytes a pixel, 3 × 2 × 4 = 24 in all; the six colours differ, so a swapped
  // row or column would show in a comparison.
  std::vector<std::uint8_t> rgba = {255, 0, 0, 255,  0, 255, 0, 255,  0, 0, 255, 255,
                                    255, 255, 0, 128, 0, 255, 255, 255, 255, 0, 255, 255};
  return Texture(3, 2, std::move(rgba));
}

// Pairs a server folder and its HTTP server with a data folder that outlives a single run. Tests
// ask through Load, drive the engine with Frame or FramesUntil, then compare the journal of
// callbacks with the list of requests the server saw.
class ServiceLoaderTest : public ::testing::Test {
 protected:
  // Fills the server folder before the first run starts: one good image and three files that each
  // have to fail for a different reason.
  ServiceLoaderTest() {
    const std::string png = engine::render::EncodePng(SmallImage());
    WriteBytes(serverFolder / "small.png", png);
    std::vector<std::uint8_t> noise(64 * 64 * 4);
    // Varied values (i = 1 gives 138, i = 2 gives 25) make a longer PNG than one flat colour
    // would. Its first half still opens like a PNG, so the failure has to come from the missing
    // rest.
    for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<std::uint8_t>(i * 7919 % 251);
    const std::string large = engine::render::EncodePng(Texture(64, 64, noise));
    WriteBytes(serverFolder / "truncated.png", large.substr(0, large.size() / 2));
    WriteBytes(serverFolder / "text.png", "<html>not an image</html>");
    // One pixel wider than the limit but a single row high, so the file breaks the rule on sides
    // while staying small.
    WriteBytes(serverFolder / "wide.png",
               engine::render::EncodePng(Texture(engine::render::MAX_IMAGE_SIDE + 1, 1,
                                                 std::vector<std::uint8_t>((engine::render::MAX_IMAGE_SIDE + 1) * 4, 9))));
    StartRun();
  }
  // The run goes first, while journal and textures still exist, since the callbacks its loader
  // holds write to them; only then is its data folder removed.
  ~ServiceLoaderTest() override {
    run.reset();
    std::filesystem::remove_all(dataFolder);
    std::filesystem::remove_all(serverFolder);
  }

  // A run of the game: a fresh engine on the same data folder, with the logger on and a loader.
  struct Run {
    // The engine is built before the scene, which is a reference obtained from it; the members
    // must stay declared in that order.
    explicit Run(const std::filesystem::path& dataFolder)
        : engine(engine::EngineSettings{.dataFolder = dataFolder, .seed = 1}),
          scene(engine.Scenes().CreateScene("Test")) {
      testing::StartLoggingConsole(scene.CreateObject("Console"));
      loader = &scene.CreateObject("Loader").AddComponent<ServiceLoader>();
      // Short enough for the "/slow/3000/" request to fail, long enough for the "/slow/300/" ones
      // to be served.
      loader->requestTimeout = 1;
      // The handler keeps `this`, so a Run must stay at one address; the fixture therefore holds
      // it behind a unique_ptr.
      loader->OnChangeCacheSize().Subscribe([this](int size) { cacheSizes.push_back(size); });
    }
    engine::Engine engine;
    engine::Scene& scene;
    ServiceLoader* loader;
    std::vector<int> cacheSizes;
  };
  // The old run is destroyed before the new one is built. With the assignment alone, make_unique
  // would create the second engine while the first was still alive.
  void StartRun() {
    run.reset();
    run = std::make_unique<Run>(dataFolder);
  }
  ServiceLoader& Loader() { return *run->loader; }

  void Frame(float seconds = 1.0f / 60) { run->engine.Step(seconds); }
  // Frames until `done` holds, sleeping a little between them; false after ten seconds.
  bool FramesUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Checked before each frame, so nothing runs when the condition already holds, and no extra
    // frame passes after the one that fulfils it.
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      // Gives the server real time to answer. The engine's own clock moves by 1/60 s a frame
      // however long the sleep takes.
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      Frame();
    }
    return true;
  }

  // What happened to the requests: "done <url>" and "fail <url>", in order, and the textures given.
  void Load(const std::string& url) {
    // The success entry uses the URL the loader hands back, the failure entry the one asked for,
    // as that callback has no argument. The stored handles do not keep a texture alive: once the
    // loader destroys it, they test false.
    Loader().LoadImage(
        url,
        [this](const std::string& served, engine::Handle<CachedTexture> texture) {
          journal.push_back("done " + served);
          textures[served].push_back(texture);
        },
        [this, url] { journal.push_back("fail " + url); });
  }
  int Count(const std::string& entry) const { return static_cast<int>(std::count(journal.begin(), journal.end(), entry)); }
  // True for either outcome, so a wait ends on an unexpected failure too, and the journal
  // comparison after it shows what happened.
  bool Served(const std::string& url) const { return Count("done " + url) + Count("fail " + url) > 0; }
  std::filesystem::path CopyOf(const std::string& url) const {
    return dataFolder / TaskData::ConvertUrlToFilenamePath(url);
  }
  // Compares whole paths with their query, so "/files/small.png?2" is counted apart from
  // "/files/small.png".
  int RequestsFor(const std::string& path) const {
    const Lines requests = server.Requests();
    return static_cast<int>(std::count(requests.begin(), requests.end(), path));
  }
  // Waits, without frames, until the server has been asked for `path` `times` times.
  bool ServerAsked(const std::string& path, int times = 1) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // As no frame runs here, a true result shows that the request was sent by the loader call
    // before it and did not wait for a later step.
    while (RequestsFor(path) < times) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }

  std::filesystem::path dataFolder = engine::testing::FreshTempFolder();
  // Has to be declared before the server, which is constructed from it.
  std::filesystem::path serverFolder = engine::testing::FreshTempFolder();
  engine::testing::LocalHttpServer server{serverFolder, CORVATH_HTTP_TEST_SERVER};
  std::unique_ptr<Run> run;
  Lines journal;
  std::map<std::string, std::vector<engine::Handle<CachedTexture>>> textures;
};

// A macro and not a function, because GTEST_SKIP returns from the function it stands in; inside a
// helper it would leave the test body running.
#define SKIP_WITHOUT_SERVER() \
  if (!server.Running()) GTEST_SKIP() << server.Problem()

// Follows one image through its whole life: download, first reference, copy on disk, then a second
// request answered from the cache.
TEST_F(ServiceLoaderTest, ADownloadIsCachedCountedAndKeptAsAJpegCopy) {
  SKIP_WITHOUT_SERVER();
  const std::string url = server.Url("/files/small.png");
  Load(url);
  // A new URL is never answered inside LoadImage here; the callback needs frames.
  EXPECT_TRUE(journal.empty());
  ASSERT_TRUE(FramesUntil([&] { return Served(url); }));
  ASSERT_EQ(journal, Lines{"done " + url});
  const CachedTexture* texture = textures[url][0].Get();
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->Width(), 3);
  EXPECT_EQ(texture->Height(), 2);
  // Opaque, as the JPEG copy will be.
  std::vector<std::uint8_t> expected = SmallImage().Pixels();
  // Byte 15 is the alpha of the fourth pixel (3 × 4 + 3), the half transparent one. The other
  // bytes must arrive exactly, so the texture comes from the PNG and not from the lossy copy.
  expected[15] = 255;
  EXPECT_EQ(texture->Image().Pixels(), expected);
  EXPECT_EQ(Loader().CountRefs(url), 1);
  EXPECT_EQ(run->cacheSizes, std::vector<int>{1});
  EXPECT_EQ(testing::LoggedLines(Log::LogType::SUCCESS), Lines{"url = " + url + "    refs count = 1 "});

  // Serving the image and writing its copy are separate matters, so pending writes are flushed
  // before the file is opened.
  ServiceSaveData::Flush();
  engine::Result<std::string> copy = engine::ReadFile(CopyOf(url));
  ASSERT_TRUE(copy.Ok()) << copy.Error();
  // The three bytes that open a JPEG, although the file's name still ends in ".png".
  EXPECT_EQ(copy->substr(0, 3), "\xFF\xD8\xFF");
  engine::Result<Texture> decoded = engine::render::DecodeImage(*copy);
  ASSERT_TRUE(decoded.Ok());
  EXPECT_EQ(decoded->Width(), 3);

  // Cached: served before LoadImage returns, with the same texture.
  Load(url);
  EXPECT_EQ(journal, (Lines{"done " + url, "done " + url}));
  EXPECT_EQ(textures[url][1], textures[url][0]);
  EXPECT_EQ(Loader().CountRefs(url), 2);
  // The size is reported for a cached answer as well, even though it did not change.
  EXPECT_EQ(run->cacheSizes, (std::vector<int>{1, 1}));
  EXPECT_EQ(RequestsFor("/files/small.png"), 1);
}

// Both requests are made before any frame, so neither finds the image in the cache at once; the
// second has to share the result of the first download.
TEST_F(ServiceLoaderTest, TwoRequestsForOneNewUrlDownloadOnce) {
  SKIP_WITHOUT_SERVER();
  const std::string url = server.Url("/files/small.png");
  Load(url);
  Load(url);
  ASSERT_TRUE(FramesUntil([&] { return Count("done " + url) == 2; }));
  EXPECT_EQ(RequestsFor("/files/small.png"), 1);
  EXPECT_EQ(textures[url][0], textures[url][1]);
  EXPECT_EQ(Loader().CountRefs(url), 2);
}

TEST_F(ServiceLoaderTest, TheNextRunReadsTheCopyAndReplacesOnlyADamagedOne) {
  SKIP_WITHOUT_SERVER();
  // The query gives the same picture a second URL, and with it a copy and a request count of its
  // own.
  const std::string kept = server.Url("/files/small.png"), damaged = server.Url("/files/small.png?2");
  Load(kept);
  Load(damaged);
  ASSERT_TRUE(FramesUntil([&] { return Served(kept) && Served(damaged); }));
  // Empties the memory cache and keeps the data folder, so whatever is served without a request
  // must come from a copy.
  StartRun();
  // Read before this run loads anything, so a rewrite by it would show as a different time.
  const std::filesystem::file_time_type written = std::filesystem::last_write_time(CopyOf(kept));
  WriteBytes(CopyOf(damaged), "damaged");
  // Without this, Served would already hold from the first run and the wait below would end
  // without a frame.
  journal.clear();

  Load(kept);
  Load(damaged);
  ASSERT_TRUE(FramesUntil([&] { return Served(kept) && Served(damaged); }));
  EXPECT_EQ(journal, (Lines{"done " + kept, "done " + damaged}));
  // The last handle belongs to this run; the earlier one in the list was given out by the engine
  // now gone.
  EXPECT_EQ(textures[kept].back()->Width(), 3);
  // Not asked of the server again, and not written again.
  EXPECT_EQ(RequestsFor("/files/small.png"), 1);
  EXPECT_EQ(std::filesystem::last_write_time(CopyOf(kept)), written);
  // The damaged copy: downloaded again and replaced.
  EXPECT_EQ(RequestsFor("/files/small.png?2"), 2);
  ServiceSaveData::Flush();
  EXPECT_TRUE(engine::render::DecodeImage(engine::ReadFile(CopyOf(damaged)).Value()).Ok());
}

TEST_F(ServiceLoaderTest, AFailedDownloadCallsFailCachesNothingAndTheQueueGoesOn) {
  SKIP_WITHOUT_SERVER();
  // One byte over the limit; the content does not matter.
  WriteBytes(serverFolder / "large.png", std::string(MAX_IMAGE_BYTES + 1, 'x'));
  // The cases fail at different points: the server's answer, the body, its decoding, the limits on
  // time, bytes and sides, the connection, and the URL itself.
  const struct {
    const char* name;
    std::string url;
  } cases[] = {
      {"not found", server.Url("/files/missing.png")},
      {"a truncated image", server.Url("/files/truncated.png")},
      {"a body cut off", server.Url("/cut/small.png")},
      {"not an image", server.Url("/files/text.png")},
      {"too slow", server.Url("/slow/3000/small.png")},
      {"too many bytes", server.Url("/files/large.png")},
      {"too wide", server.Url("/files/wide.png")},
      {"nobody listening", "http://127.0.0.1:1/small.png"},
      {"another scheme", "ftp://127.0.0.1/small.png"},
      {"no scheme", "small.png"},
  };
  int next = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    journal.clear();
    // A fresh query each round forces a real download. Since it is asked for right after the
    // failing URL, its success proves that the failure did not block the queue.
    const std::string after = server.Url("/files/small.png?" + std::to_string(++next));
    Load(c.url);
    Load(after);
    ASSERT_TRUE(FramesUntil([&] { return Served(after); }));
    EXPECT_EQ(journal, (Lines{"fail " + c.url, "done " + after}));
    EXPECT_FALSE(Loader().Cached(c.url));
    // No count at all, which differs from a count of 0: that one belongs to a cached texture
    // nobody uses.
    EXPECT_EQ(Loader().CountRefs(c.url), std::nullopt);
    ServiceSaveData::Flush();
    EXPECT_FALSE(std::filesystem::exists(CopyOf(c.url)));
  }
  // One image for each round's good URL: the failures added nothing.
  EXPECT_EQ(Loader().CacheSize(), next);
}

TEST_F(ServiceLoaderTest, OneDownloadAtATimeWithARestOfUnscaledTimeBetween) {
  SKIP_WITHOUT_SERVER();
  const std::string slow = server.Url("/slow/300/small.png"), second = server.Url("/files/small.png");
  // A snapshot taken inside the first callback, the only moment that shows whether the second
  // request had already gone out.
  Lines askedWhenTheFirstWasServed;
  Loader().LoadImage(
      slow, [&](const std::string&, engine::Handle<CachedTexture>) { askedWhenTheFirstWasServed = server.Requests(); },
      nullptr);
  Load(second);
  // With scaled time standing still, the second download can only start if the rest is counted in
  // unscaled time.
  run->engine.GetTime().SetTimeScale(0);
  // Stops right after the frame that served the first image, so the rest has only just begun.
  ASSERT_TRUE(FramesUntil([&] { return !askedWhenTheFirstWasServed.empty(); }));
  EXPECT_EQ(askedWhenTheFirstWasServed, Lines{"/slow/300/small.png"});
  // 0.04 s of the 0.05 s rest: the second is not asked for, however long the wall clock waits.
  Frame(0.02f);
  Frame(0.02f);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(server.Requests().size(), 1u);
  EXPECT_FALSE(Served(second));
  // 0.06 s in all, past the 0.05 s rest, so the second download may start.
  Frame(0.02f);
  ASSERT_TRUE(FramesUntil([&] { return Served(second); }));
  EXPECT_EQ(server.Requests().size(), 2u);
}

TEST_F(ServiceLoaderTest, FreeingDestroysOnlyUnreferencedTexturesBeyondTheLimit) {
  SKIP_WITHOUT_SERVER();
  std::vector<std::string> urls;
  // MAX_CACHE_COUNT is 10, so this makes eleven different URLs, one more than the limit.
  for (int i = 1; i <= ServiceLoader::MAX_CACHE_COUNT + 1; ++i) {
    urls.push_back(server.Url("/files/small.png?" + std::to_string(i)));
    Load(urls.back());
  }
  // Requests are served in the order they were made, so waiting for the last covers them all.
  ASSERT_TRUE(FramesUntil([&] { return Served(urls.back()); }));
  EXPECT_EQ(testing::LoggedLines(Log::LogType::NOT_IMPLEMENTED),
            Lines{"ServiceLoader.FinishTask cache over 11 need 10"});

  // Eleven cached: the last reference destroys it.
  Loader().FreeTexture(urls[0]);
  EXPECT_FALSE(textures[urls[0]][0]);
  EXPECT_EQ(Loader().CountRefs(urls[0]), std::nullopt);
  EXPECT_EQ(testing::LoggedLines(Log::LogType::SUCCESS).back(),
            "ServiceLoader.FreeTexture success destroy -> " + urls[0]);
  // Ten cached: it stays, its count at 0.
  Loader().FreeTexture(urls[1]);
  EXPECT_TRUE(textures[urls[1]][0]);
  EXPECT_EQ(Loader().CountRefs(urls[1]), 0);
  EXPECT_EQ(Loader().CacheSize(), 10);
  // A URL with a count but no texture, freed while over the limit; then one never counted.
  Load(server.Url("/files/small.png?12"));
  ASSERT_TRUE(FramesUntil([&] { return Loader().CacheSize() == 11; }));
  // Creates a count of 1 without any texture. Freeing it brings the count to 0 over the limit,
  // finds nothing to destroy, logs that, and still drops the count.
  Loader().IncRefForTexture("ghost");
  Loader().FreeTexture("ghost");
  EXPECT_EQ(Loader().CountRefs("ghost"), std::nullopt);
  Loader().FreeTexture("never");
  EXPECT_EQ(testing::LoggedLines(Log::LogType::ERROR),
            (Lines{"ServiceLoader.FreeTexture Fail remove texture -> not found",
                   "ServiceLoader.FreeTexture Fail find count references -> never"}));
  // An empty URL only reports the size.
  run->cacheSizes.clear();
  Loader().FreeTexture("");
  EXPECT_EQ(run->cacheSizes, std::vector<int>{11});
}

// A cancelled request calls neither callback, so it leaves no trace in the journal.
TEST_F(ServiceLoaderTest, ResetCancelsTheCurrentRequestOrTheFirstWaitingOne) {
  SKIP_WITHOUT_SERVER();
  const std::string current = server.Url("/slow/2000/small.png"), b = server.Url("/files/small.png?b"),
                    c = server.Url("/files/small.png?c");
  Load(current);
  Load(b);
  Load(c);
  Load(c);
  // One of the two equal requests is dropped and the other stays, which is why c ends with one
  // entry and one reference.
  Loader().ResetLoadImage(c);  // the first of the two waiting
  Frame();
  Loader().ResetLoadImage(current);
  // The next one starts at once, without a frame's time passing.
  EXPECT_TRUE(ServerAsked("/files/small.png?b"));
  ASSERT_TRUE(FramesUntil([&] { return Served(c); }));
  EXPECT_EQ(journal, (Lines{"done " + b, "done " + c}));
  EXPECT_EQ(Loader().CountRefs(c), 1);
  // The loader may still be busy after its last callback, so frames go on until it is not.
  EXPECT_TRUE(FramesUntil([&] { return !Loader().IsBusy(); }));
}

TEST_F(ServiceLoaderTest, AStoppedOrDeactivatedLoaderResumesWhereItStood) {
  SKIP_WITHOUT_SERVER();
  const std::string first = server.Url("/slow/300/small.png"), second = server.Url("/files/small.png");
  Load(first);
  // The request must have reached the server before the stop, or the count of 2 below would not
  // prove a second attempt.
  ASSERT_TRUE(ServerAsked("/slow/300/small.png"));
  Loader().StopAll();
  // Longer than the 300 in the slow path, so a download that had secretly gone on would be
  // finished by now.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_TRUE(journal.empty());
  // Still busy, because the stopped request is kept and not dropped.
  EXPECT_TRUE(Loader().IsBusy());
  // The next request brings the stopped one back first.
  Load(second);
  ASSERT_TRUE(FramesUntil([&] { return Served(second); }));
  EXPECT_EQ(journal, (Lines{"done " + first, "done " + second}));
  // Resuming starts the download over, so the server is asked a second time.
  EXPECT_EQ(RequestsFor("/slow/300/small.png"), 2);

  journal.clear();
  const std::string third = server.Url("/slow/300/small.png?3");
  Load(third);
  Loader().Owner().SetActive(false);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  Frame();
  EXPECT_TRUE(journal.empty());
  // Activating the object is enough to resume; unlike after StopAll, no new request is needed.
  Loader().Owner().SetActive(true);
  ASSERT_TRUE(FramesUntil([&] { return Served(third); }));
  EXPECT_EQ(journal, Lines{"done " + third});
}

TEST_F(ServiceLoaderTest, StoppingFromACallbackStillLeavesOneDownloadAtATime) {
  SKIP_WITHOUT_SERVER();
  const std::string slow = server.Url("/slow/300/small.png"), second = server.Url("/files/small.png");
  // Fails in the routine's very first step, and its callback stops and asks again at once.
  Loader().LoadImage("ftp://127.0.0.1/small.png", nullptr, [&] {
    Loader().StopAll();
    Load(slow);
    Load(second);
  });
  ASSERT_TRUE(FramesUntil([&] { return Served(slow); }));
  // If the interrupted routine went on beside a new one, the second path would already be listed
  // here.
  EXPECT_EQ(server.Requests(), Lines{"/slow/300/small.png"});
  ASSERT_TRUE(FramesUntil([&] { return Served(second); }));
  EXPECT_EQ(journal, (Lines{"done " + slow, "done " + second}));
}

TEST_F(ServiceLoaderTest, AUrlTooLongForAFileNameIsServedFromMemoryOnly) {
  SKIP_WITHOUT_SERVER();
  // The 300 letters alone exceed the 251 bytes a file name may have, so the request gets an empty
  // Path.
  const std::string url = server.Url("/files/small.png?" + std::string(300, 'q'));
  Load(url);
  ASSERT_TRUE(FramesUntil([&] { return Served(url); }));
  EXPECT_EQ(journal, Lines{"done " + url});
  ServiceSaveData::Flush();
  // A copy's name keeps the "http" its URL starts with; other files may lie in the folder, so only
  // that prefix is ruled out.
  for (const auto& entry : std::filesystem::directory_iterator(dataFolder))
    EXPECT_EQ(entry.path().filename().native().rfind("http", 0), std::string::npos) << entry.path();
}

}  // namespace
}  // namespace org::vandrel::framework::services
