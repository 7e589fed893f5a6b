#pragma once
// One transfer as a backend sees it: what it is asked for, what it hands back, and the interface a
// backend implements. Backends run transfers wherever they like (a background thread, the
// browser's fetch); results are only ever taken on the main thread, by WebRequests at the start
// of a frame.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::net {

struct WebRequestOptions {
  // The whole transfer, connecting included.
  float timeoutSeconds = 30;
  // A body larger than this fails the transfer instead of filling memory.
  std::size_t maxBytes = std::size_t{16} << 20;
};

enum class WebResult {
  SUCCESS,     // a body came, with an HTTP status below 400 (or from a file)
  HTTP_ERROR,  // the server answered with a status of 400 or more
  FAILED,      // no usable answer: no connection, timeout, too large, cut off, no such file
};

struct WebResponse {
  WebResult result = WebResult::FAILED;
  long status = 0;  // the HTTP status; 0 for files and when no answer came
  std::string body;
  std::string error;  // why it failed, for the log; empty on success

  bool Succeeded() const { return result == WebResult::SUCCESS; }
};

struct TransferRequest {
  std::uint64_t id = 0;
  std::string url;
  WebRequestOptions options;
};

struct FinishedTransfer {
  std::uint64_t id = 0;
  WebResponse response;
};

// Every call comes from the main thread.
class WebTransport {
 public:
  virtual ~WebTransport() = default;
  virtual void Start(TransferRequest request) = 0;
  // The transfer is dropped; its result may still be handed back, and is then ignored.
  virtual void Cancel(std::uint64_t id) = 0;
  // Appends the transfers finished since the last call.
  virtual void TakeFinished(std::vector<FinishedTransfer>& out) = 0;
};

// http and https on libcurl, on one background thread at low priority; not in the web build.
std::unique_ptr<WebTransport> MakeCurlTransport();
// Reads "file" URLs and fails every other one: for a build without a network backend.
std::unique_ptr<WebTransport> MakeOfflineTransport();

}  // namespace engine::net
