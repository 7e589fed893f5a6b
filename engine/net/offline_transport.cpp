// The backend of a build without network transfers: "file" URLs are read at once, every other URL
// fails, and either result comes at the next frame like any other.

#include <algorithm>
#include <utility>

#include "engine/net/file_url.h"
#include "engine/net/web_transfer.h"

namespace engine::net {

namespace {

class OfflineTransport final : public WebTransport {
 public:
  void Start(TransferRequest request) override {
    WebResponse response = IsFileUrl(request.url)
                               ? ReadFileUrl(request.url, request.options.maxBytes)
                               : WebResponse{.error = request.url + ": this build has no network transfers"};
    _finished.push_back(FinishedTransfer{.id = request.id, .response = std::move(response)});
  }
  void Cancel(std::uint64_t id) override {
    std::erase_if(_finished, [id](const FinishedTransfer& finished) { return finished.id == id; });
  }
  void TakeFinished(std::vector<FinishedTransfer>& out) override {
    for (FinishedTransfer& finished : _finished) out.push_back(std::move(finished));
    _finished.clear();
  }

 private:
  std::vector<FinishedTransfer> _finished;
};

}  // namespace

std::unique_ptr<WebTransport> MakeOfflineTransport() { return std::make_unique<OfflineTransport>(); }

}  // namespace engine::net
