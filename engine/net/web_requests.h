#pragma once
// The run's web client: starts transfers on its backend and, at the start of every frame, hands
// the finished ones to their requests. Made at the first request of a run, so a run that requests
// nothing has no thread, no backend and no frame hook; it ends with the run, cancelling what is
// still under way.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/connection.h"
#include "engine/net/web_request.h"
#include "engine/net/web_transfer.h"

namespace engine::net {

class WebRequests {
 public:
  WebRequests();
  ~WebRequests();
  WebRequests(const WebRequests&) = delete;
  WebRequests& operator=(const WebRequests&) = delete;

  // Requires a running engine (see RunSingleton).
  static WebRequests& Instance();
  // Null when no request was made in this run.
  static WebRequests* Existing();

  // The build's own backend unless a platform installs another: libcurl natively, none in the
  // web build. Requests under way on the backend it replaces are done, FAILED.
  void SetTransport(std::unique_ptr<WebTransport> transport);

  std::shared_ptr<WebRequest::State> Start(const std::string& url, const WebRequestOptions& options);
  void Cancel(std::uint64_t id);
  // Hands finished transfers to their requests; the frame's start calls it.
  void Deliver();

 private:
  std::unique_ptr<WebTransport> _transport;
  std::unordered_map<std::uint64_t, std::shared_ptr<WebRequest::State>> _pending;
  std::vector<FinishedTransfer> _finished;  // reused from frame to frame
  std::uint64_t _nextId = 1;
  ScopedConnection _frameHook;
};

}  // namespace engine::net
