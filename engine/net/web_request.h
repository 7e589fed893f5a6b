#pragma once
// One web request: started by Get, done at the start of a later frame, disposed by its owner. The
// transfer runs in the background; its result is handed over on the main thread in the frame loop,
// so IsDone changes only between frames. Move-only; dropping a request disposes of it.
//
//   engine::net::WebRequest request = engine::net::WebRequest::Get(url);
//   ... in a later frame: if (request.IsDone() && request.Response().Succeeded()) use(request.Response().body);

#include <cstdint>
#include <memory>
#include <string>

#include "engine/net/web_transfer.h"

namespace engine::net {

class WebRequest {
 public:
  WebRequest() = default;
  ~WebRequest() { Dispose(); }
  WebRequest(WebRequest&& other) noexcept;
  WebRequest& operator=(WebRequest&& other) noexcept;
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  // Starts a GET of an http, https or "file" URL through the running engine's WebRequests.
  // Without a running engine it is done at once, FAILED.
  static WebRequest Get(const std::string& url, WebRequestOptions options = {});

  // False for a request never started or disposed of.
  bool IsActive() const { return _state != nullptr; }
  bool IsDone() const { return _state && _state->done; }
  // Valid once IsDone(); a FAILED response before.
  const WebResponse& Response() const;
  // Cancels the transfer if it is still under way and lets go of the result.
  void Dispose();

  // What the request shares with WebRequests until it is done.
  struct State {
    std::uint64_t id = 0;
    bool done = false;
    WebResponse response;
  };

 private:
  explicit WebRequest(std::shared_ptr<State> state) : _state(std::move(state)) {}

  std::shared_ptr<State> _state;
};

}  // namespace engine::net
