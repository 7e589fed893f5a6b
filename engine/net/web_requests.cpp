/*
 * Links each transfer's id to the State that its WebRequest holds. Start enters the State in
 * _pending and passes the transfer to the transport; Deliver, hooked to the start of a frame,
 * moves finished responses into their States and removes the entries. A result whose id is no
 * longer in _pending is dropped.
 */
#include "engine/net/web_requests.h"

#include <utility>

#include "engine/core/engine.h"
#include "engine/core/run_singleton.h"

namespace engine::net {

namespace {

std::unique_ptr<WebTransport> MakeDefaultTransport() {
#if defined(__EMSCRIPTEN__)
  return MakeOfflineTransport();
#else
  return MakeCurlTransport();
#endif
}

}  // namespace

WebRequests::WebRequests() : _transport(MakeDefaultTransport()) {
  _frameHook = Engine::Current().OnBeginFrame().Subscribe([this] { Deliver(); });
}

WebRequests::~WebRequests() {
  // The States are not marked done, so a request that outlives the client keeps reporting that it
  // is not done.
  for (auto& [id, state] : _pending) _transport->Cancel(id);
}

WebRequests& WebRequests::Instance() { return RunSingleton<WebRequests>::Instance(); }

WebRequests* WebRequests::Existing() { return RunSingleton<WebRequests>::Existing(); }

void WebRequests::SetTransport(std::unique_ptr<WebTransport> transport) {
  // Ignoring null keeps _transport usable for the calls that dereference it unchecked.
  if (!transport) return;
  for (auto& [id, state] : _pending) {
    _transport->Cancel(id);
    state->done = true;
    state->response = WebResponse{.error = "the network backend was replaced"};
  }
  _pending.clear();
  _transport = std::move(transport);
}

std::shared_ptr<WebRequest::State> WebRequests::Start(const std::string& url, const WebRequestOptions& options) {
  auto state = std::make_shared<WebRequest::State>();
  // Counting goes on when the transport is replaced, so an id is not used twice by one client.
  state->id = _nextId++;
  _pending.emplace(state->id, state);
  _transport->Start(TransferRequest{.id = state->id, .url = url, .options = options});
  return state;
}

void WebRequests::Cancel(std::uint64_t id) {
  // An id already delivered or cancelled is no longer in the table, so the transport hears of a
  // cancel at most once.
  if (_pending.erase(id)) _transport->Cancel(id);
}

void WebRequests::Deliver() {
  _finished.clear();
  _transport->TakeFinished(_finished);
  for (FinishedTransfer& finished : _finished) {
    auto it = _pending.find(finished.id);
    if (it == _pending.end()) continue;  // cancelled meanwhile
    it->second->response = std::move(finished.response);
    it->second->done = true;
    _pending.erase(it);
  }
  _finished.clear();
}

}  // namespace engine::net
