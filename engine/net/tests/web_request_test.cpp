// Web requests against a local HTTP server: what each kind of answer gives, that results arrive
// only at a frame's start, cancelling, and that a run which requests nothing has no client at all.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "engine/core/tests/engine_fixture.h"
#include "engine/net/file_url.h"
#include "engine/net/tests/local_http_server.h"
#include "engine/net/web_request.h"
#include "engine/net/web_requests.h"

namespace engine::net {
namespace {

// Gives each test a fresh folder with hello.txt in it and a server of its own over that folder.
// Tests move time on through FramesUntil, because a request can only become done inside Frame.
class WebRequestTest : public engine::testing::EngineFixture {
 protected:
  WebRequestTest() {
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // test body asks for it.
    std::ofstream(serverFolder / "hello.txt") << "hello, world";
  }
  ~WebRequestTest() override { std::filesystem::remove_all(serverFolder); }

  // Frames until `done` holds, sleeping a little between them; false after ten seconds.
  bool FramesUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The condition is checked before the first frame, so a request that is already done costs no
    // frame.
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      Frame();
    }
    return true;
  }
  WebResponse Fetch(const std::string& url, WebRequestOptions options = {}) {
    WebRequest request = WebRequest::Get(url, options);
    // After a timeout the test is marked failed but goes on, and Response then gives the "not
    // done" placeholder instead of a result.
    EXPECT_TRUE(FramesUntil([&] { return request.IsDone(); })) << url;
    return request.Response();
  }

  // Must stay declared before the server: members are initialised in declaration order, and the
  // server's initialiser uses this path.
  std::filesystem::path serverFolder = engine::testing::FreshTempFolder();
  engine::testing::LocalHttpServer server{serverFolder, CORVATH_HTTP_TEST_SERVER};
};

TEST_F(WebRequestTest, EachKindOfAnswerGivesItsResult) {
  if (!server.Running()) GTEST_SKIP() << server.Problem();
  // 4096 bytes exceed the 1000-byte limit set in the "too large" row but stay far below the
  // default of 16 MiB, so the "cut off" row cannot fail because of its size.
  std::ofstream(serverFolder / "large.bin") << std::string(4096, 'x');
  struct Case {
    const char* name;
    std::string url;
    WebRequestOptions options;
    WebResult result;
    long status;
    const char* bodyOrError;
  };
  // Status is 0 both for failures and for the local file that succeeds, so success has to be read
  // from the result and not from the status.
  const Case cases[] = {
      {"a file", server.Url("/files/hello.txt"), {}, WebResult::SUCCESS, 200, "hello, world"},
      {"a missing file", server.Url("/files/missing.txt"), {}, WebResult::HTTP_ERROR, 404, "HTTP status 404"},
      {"a slow answer in time", server.Url("/slow/300/hello.txt"), {}, WebResult::SUCCESS, 200, "hello, world"},
      {"a slow answer too late", server.Url("/slow/3000/hello.txt"), {.timeoutSeconds = 0.5f}, WebResult::FAILED, 0,
       "no answer within"},
      {"a body cut off", server.Url("/cut/large.bin"), {}, WebResult::FAILED, 0, ""},
      {"a body too large", server.Url("/files/large.bin"), {.maxBytes = 1000}, WebResult::FAILED, 0,
       "larger than 1000 bytes"},
      {"nobody listening", "http://127.0.0.1:1/files/hello.txt", {}, WebResult::FAILED, 0, ""},
      {"another scheme", "ftp://127.0.0.1/hello.txt", {}, WebResult::FAILED, 0, ""},
      {"a local file", FileUrl(serverFolder / "hello.txt"), {}, WebResult::SUCCESS, 0, "hello, world"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WebResponse response = Fetch(c.url, c.options);
    EXPECT_EQ(response.result, c.result) << response.error;
    EXPECT_EQ(response.status, c.status);
    // One column serves both outcomes: it is looked for in the body on success and in the error
    // text otherwise. A substring is enough, so messages may say more around it.
    const std::string& text = c.result == WebResult::SUCCESS ? response.body : response.error;
    EXPECT_NE(text.find(c.bodyOrError), std::string::npos) << text;
    // HTTP_ERROR is left out of this check: only FAILED promises that no partial body is handed
    // over, as in the cut off and too large rows.
    if (c.result == WebResult::FAILED) {
      EXPECT_TRUE(response.body.empty());
    }
  }
}

TEST_F(WebRequestTest, AResultArrivesOnlyAtTheStartOfAFrame) {
  if (!server.Running()) GTEST_SKIP() << server.Problem();
  WebRequest request = WebRequest::Get(server.Url("/files/hello.txt"));
  // Long enough for the transfer to be over in the background.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // No Frame has run since Get, so Deliver has had no chance to hand the result over, however long
  // ago the transfer ended.
  EXPECT_FALSE(request.IsDone());
  ASSERT_TRUE(FramesUntil([&] { return request.IsDone(); }));
  EXPECT_EQ(request.Response().body, "hello, world");
}

TEST_F(WebRequestTest, ADisposedRequestNeverCompletesAndHoldsNothingUp) {
  if (!server.Running()) GTEST_SKIP() << server.Problem();
  WebRequest slow = WebRequest::Get(server.Url("/slow/2000/hello.txt"));
  Frame();
  slow.Dispose();
  EXPECT_FALSE(slow.IsActive());
  // Dispose dropped the shared state, so this is false because nothing is held, not because the
  // transfer is still running.
  EXPECT_FALSE(slow.IsDone());
  EXPECT_EQ(Fetch(server.Url("/files/hello.txt")).body, "hello, world");
  // Moving hands the transfer over; the source is left empty.
  WebRequest first = WebRequest::Get(server.Url("/files/hello.txt"));
  WebRequest moved = std::move(first);
  // Reading the source after the move is intended: moving its shared_ptr leaves it null, which is
  // what IsActive tests.
  EXPECT_FALSE(first.IsActive());
  EXPECT_TRUE(FramesUntil([&] { return moved.IsDone(); }));
  // The engine ends with a transfer still under way, and the request outlives it.
  WebRequest pending = WebRequest::Get(server.Url("/slow/2000/hello.txt"));
  Frame();
  // The client's destructor cancels the transfer but leaves the state alone, and pending shares
  // ownership of that state, so asking it afterwards is still valid. When pending goes out of
  // scope, its Dispose runs without an engine.
  owned.reset();
  EXPECT_FALSE(pending.IsDone());
}

TEST_F(WebRequestTest, WithoutANetworkBackendOnlyFilesAreRead) {
  // Instance creates the client here, and the swap comes before the first request, so both fetches
  // go through the offline transport. The Python server plays no part, hence no skip.
  WebRequests::Instance().SetTransport(MakeOfflineTransport());
  const WebResponse file = Fetch(FileUrl(serverFolder / "hello.txt"));
  EXPECT_EQ(file.body, "hello, world");
  const WebResponse web = Fetch("http://127.0.0.1:1/hello.txt");
  EXPECT_EQ(web.result, WebResult::FAILED);
  EXPECT_NE(web.error.find("no network transfers"), std::string::npos) << web.error;
}

TEST_F(WebRequestTest, ARunThatRequestsNothingHasNoClient) {
  for (int i = 0; i < 10; ++i) Frame();
  // Existing is used because Instance would create the very client whose absence is tested.
  EXPECT_EQ(WebRequests::Existing(), nullptr);
}

}  // namespace
}  // namespace engine::net
