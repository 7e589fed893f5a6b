// http and https on libcurl's multi interface, all on one background thread at low priority, so
// neither a slow server nor a large body ever holds up a frame. The main thread only queues starts
// and cancellations and takes finished transfers; the worker owns every curl handle.

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/net/file_url.h"
#include "engine/net/web_transfer.h"

#if defined(__linux__)
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace engine::net {

namespace {

// Niceness of the worker: above the game's, so a transfer yields the processor to a frame.
constexpr int WORKER_NICENESS = 10;
constexpr long MAX_REDIRECTS = 5;
// How long the worker sleeps in curl when nothing happens; a start, cancel or stop wakes it.
constexpr int IDLE_POLL_MS = 1000;

void LowerThisThreadsPriority() {
#if defined(__linux__)
  // On Linux a niceness set for a thread's id applies to that thread alone.
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), WORKER_NICENESS);
#endif
}

// curl's global setup has to come before its other calls. call_once lets later transports skip it,
// even when two are built at once on different threads.
void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string SizeLimitText(std::size_t maxBytes) { return "larger than " + std::to_string(maxBytes) + " bytes"; }

// One running transfer. curl holds its address as write target, error buffer and private pointer,
// so it must not move while the handle lives; that is why _active keeps it behind a unique_ptr.
// The handle must have left the multi before the destructor cleans it up.
struct Transfer {
  std::uint64_t id = 0;
  std::string url;
  WebRequestOptions options;
  CURL* easy = nullptr;
  std::string body;
  // Set by Receive, because curl itself reports only a write error; ResponseOf uses it to name the
  // real cause.
  bool tooLarge = false;
  char errorText[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
  }
};

// Called by curl for each piece of the body, on the worker. The limit is tested before appending,
// so the body never exceeds it: with a limit of 10 and 8 bytes held, a piece of 2 is taken and a
// piece of 3 ends the transfer. This also covers bodies whose size was not announced or that grow
// when decompressed.
std::size_t Receive(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  if (transfer.body.size() + bytes > transfer.options.maxBytes) {
    transfer.tooLarge = true;
    return 0;  // curl ends the transfer with a write error
  }
  transfer.body.append(data, bytes);
  return bytes;
}

bool Configure(Transfer& transfer) {
  CURL* easy = transfer.easy;
  // The lower bound matters because curl reads a timeout of 0 as none at all: 0 seconds becomes 1
  // ms, 2.5 becomes 2500 ms.
  const long timeoutMs = static_cast<long>(std::clamp(transfer.options.timeoutSeconds, 0.001f, 86400.0f) * 1000);
  bool ok = true;
  // One refused option makes the whole setup fail, though the later ones are still set.
  auto set = [&ok](CURLcode code) { ok = ok && code == CURLE_OK; };
  set(curl_easy_setopt(easy, CURLOPT_URL, transfer.url.c_str()));
  // Files are read by ReadFileUrl; a redirect must never lead to one either.
  set(curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https"));
  set(curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https"));
  set(curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L));
  set(curl_easy_setopt(easy, CURLOPT_MAXREDIRS, MAX_REDIRECTS));
  set(curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs));
  set(curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer.options.maxBytes)));
  set(curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, ""));
  // Signals cannot be used for timeouts off the main thread.
  set(curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L));
  set(curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Receive));
  set(curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer));
  set(curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorText));
  set(curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer));
  return ok;
}

// Moves the body out of the transfer, so it can be called only once for each. A status of 400 or
// more is an HTTP_ERROR that keeps the server's body; when the transfer itself failed, the partial
// body is left behind.
WebResponse ResponseOf(Transfer& transfer, CURLcode code) {
  WebResponse response;
  if (code == CURLE_OK) {
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &response.status);
    if (response.status >= 400) {
      response.result = WebResult::HTTP_ERROR;
      response.error = transfer.url + ": HTTP status " + std::to_string(response.status);
    } else {
      response.result = WebResult::SUCCESS;
    }
    response.body = std::move(transfer.body);
    return response;
  }
  // Tested first, since a transfer stopped by Receive carries only curl's general write error.
  if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    response.error = transfer.url + ": " + SizeLimitText(transfer.options.maxBytes);
  } else if (code == CURLE_OPERATION_TIMEDOUT) {
    response.error = transfer.url + ": no answer within " + std::to_string(transfer.options.timeoutSeconds) + " s";
  } else {
    response.error = transfer.url + ": " + (transfer.errorText[0] ? transfer.errorText : curl_easy_strerror(code));
  }
  return response;
}

// Requests and cancellations reach the worker through _starts and _cancels, and results come back
// through _finished, all under _mutex. Callers wake the worker after releasing the lock, so it
// does not wake only to wait for it.
class CurlTransport final : public WebTransport {
 public:
  CurlTransport() {
    InitCurlOnce();
    _multi = curl_multi_init();
    // Started last, because Run uses _multi at once.
    _thread = std::thread([this] { Run(); });
  }
  // The order matters: the flag, the wakeup that cuts short a sleeping poll, the join, and only
  // then the cleanup of the multi the worker was using. Unfinished transfers end without a result.
  ~CurlTransport() override {
    {
      std::lock_guard lock(_mutex);
      _stopping = true;
    }
    curl_multi_wakeup(_multi);
    _thread.join();
    curl_multi_cleanup(_multi);
  }

  void Start(TransferRequest request) override {
    {
      std::lock_guard lock(_mutex);
      _starts.push_back(std::move(request));
    }
    curl_multi_wakeup(_multi);
  }
  // Only queues the request, so a transfer that finishes before the worker sees it still comes out
  // of TakeFinished.
  void Cancel(std::uint64_t id) override {
    {
      std::lock_guard lock(_mutex);
      _cancels.push_back(id);
    }
    curl_multi_wakeup(_multi);
  }
  void TakeFinished(std::vector<FinishedTransfer>& out) override {
    std::lock_guard lock(_mutex);
    for (FinishedTransfer& finished : _finished) out.push_back(std::move(finished));
    _finished.clear();
  }

 private:
  void Run() {
    LowerThisThreadsPriority();
    std::vector<TransferRequest> starts;
    std::vector<std::uint64_t> cancels;
    for (;;) {
      {
        std::lock_guard lock(_mutex);
        if (_stopping) break;
        // Swapping takes the whole batch under a short lock and gives back empty vectors that keep
        // their capacity.
        starts.swap(_starts);
        cancels.swap(_cancels);
      }
      // Starts go before cancels: for a pair queued in the same round, Drop would otherwise find
      // nothing and the transfer would run on.
      for (TransferRequest& request : starts) Begin(std::move(request));
      for (std::uint64_t id : cancels) Drop(id);
      starts.clear();
      cancels.clear();
      int running = 0;
      curl_multi_perform(_multi, &running);
      CollectFinished();
      // A wakeup sent while the worker was busy makes this poll return at once, so a request
      // queued since the swap does not wait out the sleep.
      curl_multi_poll(_multi, nullptr, 0, IDLE_POLL_MS, nullptr);
    }
    // Handles leave the multi before clear() destroys the transfers and cleans them up.
    for (auto& [id, transfer] : _active) curl_multi_remove_handle(_multi, transfer->easy);
    _active.clear();
  }

  // Every path that does not start a transfer calls Finish, so the caller gets an answer for a
  // file or a failed setup too.
  void Begin(TransferRequest request) {
    if (IsFileUrl(request.url)) {
      Finish(request.id, ReadFileUrl(request.url, request.options.maxBytes));
      return;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->id = request.id;
    transfer->url = std::move(request.url);
    transfer->options = request.options;
    transfer->easy = curl_easy_init();
    if (!transfer->easy || !Configure(*transfer) || curl_multi_add_handle(_multi, transfer->easy) != CURLM_OK) {
      Finish(transfer->id, WebResponse{.error = transfer->url + ": the transfer could not be set up"});
      return;
    }
    _active.emplace(transfer->id, std::move(transfer));
  }

  // An unknown id is normal here: the transfer may have finished already or never become active.
  void Drop(std::uint64_t id) {
    auto it = _active.find(id);
    if (it == _active.end()) return;
    curl_multi_remove_handle(_multi, it->second->easy);
    _active.erase(it);
  }

  void CollectFinished() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(_multi, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      Transfer* transfer = nullptr;
      curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
      if (!transfer) continue;
      // The id is copied because erase frees the transfer, and the result is read before the
      // handle is removed because that invalidates the message.
      const std::uint64_t id = transfer->id;
      WebResponse response = ResponseOf(*transfer, message->data.result);
      curl_multi_remove_handle(_multi, transfer->easy);
      _active.erase(id);
      Finish(id, std::move(response));
    }
  }

  // Takes _mutex itself, so it must not be called with the lock held.
  void Finish(std::uint64_t id, WebResponse response) {
    std::lock_guard lock(_mutex);
    _finished.push_back(FinishedTransfer{.id = id, .response = std::move(response)});
  }

  CURLM* _multi = nullptr;
  std::mutex _mutex;
  // Guarded by _mutex.
  std::vector<TransferRequest> _starts;
  std::vector<std::uint64_t> _cancels;
  std::vector<FinishedTransfer> _finished;
  bool _stopping = false;
  // The worker's own.
  std::unordered_map<std::uint64_t, std::unique_ptr<Transfer>> _active;
  std::thread _thread;
};

}  // namespace

std::unique_ptr<WebTransport> MakeCurlTransport() { return std::make_unique<CurlTransport>(); }

}  // namespace engine::net
