/*
 * Manages the lifetime of a request's shared State, which Get obtains from WebRequests, a move
 * passes on, and Dispose releases after cancelling a transfer that is not done.
 */
#include "engine/net/web_request.h"

#include <utility>

#include "engine/core/engine.h"
#include "engine/net/web_requests.h"

namespace engine::net {

WebRequest::WebRequest(WebRequest&& other) noexcept : _state(std::move(other._state)) {}

WebRequest& WebRequest::operator=(WebRequest&& other) noexcept {
  if (this != &other) {
    // Without this, overwriting _state would leave the old transfer running with nobody to take
    // its result.
    Dispose();
    _state = std::move(other._state);
  }
  return *this;
}

WebRequest WebRequest::Get(const std::string& url, WebRequestOptions options) {
  if (!Engine::HasCurrent()) {
    auto state = std::make_shared<State>();
    state->done = true;
    state->response.error = "no engine is running";
    return WebRequest(std::move(state));
  }
  return WebRequest(WebRequests::Instance().Start(url, options));
}

const WebResponse& WebRequest::Response() const {
  static const WebResponse NOT_DONE{.error = "the request is not done"};
  return IsDone() ? _state->response : NOT_DONE;
}

void WebRequest::Dispose() {
  if (!_state) return;
  // A done request has already left the client's table. Existing is asked because a request may
  // outlive the run and must not create a client just to cancel.
  if (!_state->done)
    if (WebRequests* client = WebRequests::Existing()) client->Cancel(_state->id);
  _state.reset();
}

}  // namespace engine::net
