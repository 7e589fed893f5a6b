/*
 * Serves image requests through a single routine that moves between three stages. BEGIN picks a
 * source (memory, the saved copy or the URL), RECEIVE decodes the response and stores the texture,
 * and NEXT takes the following request from the queue after a pause. LoadImage answers from
 * memory, queues the request or starts the routine. _currentTask and _queueList survive StopAll,
 * which is what lets Resume carry on. Each start or stop raises _generation, so a step belonging
 * to an older run ends itself.
 */
#include "framework/services/loader/service_loader.h"

#include <cctype>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

#include "engine/core/time.h"
#include "engine/net/file_url.h"
#include "engine/render/image_codec.h"
#include "framework/core/log.h"
#include "framework/services/loader/downloaded_image.h"
#include "framework/services/service_save_data.h"

namespace org::vandrel::framework::services {

engine::Handle<ServiceLoader> ServiceLoader::_instance;

namespace {

bool HasScheme(std::string_view url, std::string_view scheme) {
  if (url.size() <= scheme.size() || url[scheme.size()] != ':') return false;
  // The cast matters: tolower is undefined for negative values, which a plain char can hold for
  // non-ASCII bytes.
  for (std::size_t i = 0; i < scheme.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
  return true;
}

// Only these reach the web request; anything else would be guessed at by the backend.
bool IsSupportedUrl(std::string_view url) {
  return HasScheme(url, "http") || HasScheme(url, "https") || HasScheme(url, "file");
}

bool IsRegularFile(const std::string& path) {
  // With an error_code, a failed file check yields false instead of throwing.
  std::error_code error;
  return !path.empty() && std::filesystem::is_regular_file(path, error);
}

}  // namespace

void ServiceLoader::Awake() { _instance = this; }

void ServiceLoader::OnEnable() { Resume(); }

// Deactivation would stop the routine anyway; disabling alone would not.
void ServiceLoader::OnDisable() { StopAll(); }

engine::Handle<CachedTexture> ServiceLoader::Cached(const std::string& url) const {
  auto it = _texturesMap.find(url);
  // The handle only observes; the unique_ptr in the map keeps ownership.
  return it == _texturesMap.end() ? engine::Handle<CachedTexture>() : engine::Handle<CachedTexture>(it->second.get());
}

std::optional<int> ServiceLoader::CountRefs(const std::string& url) const {
  auto it = _countRefsMap.find(url);
  if (it == _countRefsMap.end()) return std::nullopt;
  return it->second;
}

void ServiceLoader::LoadImage(const std::string& url, CompleteCallback complete, engine::Action fail) {
  TaskData task(url, std::move(complete), std::move(fail));
  if (engine::Handle<CachedTexture> cached = Cached(url)) {
    FinishTask(task, cached);
    return;
  }
  if (IsBusy()) {
    // Being busy does not mean running: after StopAll a request may still be held with no routine.
    // Resume restarts it in that case and does nothing while the routine runs.
    _queueList.push_back(std::move(task));
    Resume();
    return;
  }
  // Made current even if the loader is inactive; StartDownload then returns at once, and OnEnable
  // finds the task through Resume.
  _currentTask.emplace(std::move(task));
  StartDownload(DownloadState::Stage::BEGIN);
}

void ServiceLoader::FreeTexture(const std::string& url) {
  if (!url.empty()) {
    auto count = _countRefsMap.find(url);
    if (count == _countRefsMap.end()) {
      // The size test uses the count before removal. With 11 cached, a count going from 1 to 0
      // destroys the texture and leaves 10. With 10 cached, the texture stays in memory with a
      // count of 0, and a new request for it raises that to 1.
      Log::E("ServiceLoader.FreeTexture", "Fail find count references -> " + url);
    } else if (--count->second <= 0 && static_cast<int>(_texturesMap.size()) > MAX_CACHE_COUNT) {
      _countRefsMap.erase(count);
      auto texture = _texturesMap.find(url);
      if (texture != _texturesMap.end()) {
        _texturesMap.erase(texture);
        Log::S("ServiceLoader.FreeTexture", "success destroy -> " + url);
      } else {
        Log::E("ServiceLoader.FreeTexture", "Fail remove texture -> not found");
      }
    }
  }
  RaiseCacheSize();
}

// operator[] creates a missing count as 0, so the first reference gives 1.
void ServiceLoader::IncRefForTexture(const std::string& url) { ++_countRefsMap[url]; }

void ServiceLoader::ResetLoadImage(const std::string& path) {
  if (_currentTask && _currentTask->Url == path) {
    // Dropped before StopAll, which keeps the current task; otherwise the cancelled request would
    // be served again by the next Resume.
    _currentTask.reset();
    StopAll();
    // The next one at once: the pause is between two downloads, and none was made.
    if (!_queueList.empty()) StartDownload(DownloadState::Stage::NEXT);
    return;
  }
  for (auto it = _queueList.begin(); it != _queueList.end(); ++it) {
    if (it->Url != path) continue;
    _queueList.erase(it);
    return;
  }
}

void ServiceLoader::StopAll() {
  // StopRoutine needs a known id, which a routine stopped during its own first step does not have
  // yet. The new generation makes such a routine end at its next step.
  ++_generation;
  StopRoutine(_routine);
  _running = false;
  _www.Dispose();
}

void ServiceLoader::StartDownload(DownloadState::Stage stage) {
  if (!IsActiveAndEnabled()) return;  // resumed by OnEnable
  // Set before StartRoutine, because a first step run inside that call may already clear it, and
  // setting it afterwards would undo that.
  _running = true;
  auto state = std::make_shared<DownloadState>();
  state->stage = stage;
  state->generation = ++_generation;
  _routine = StartRoutine(engine::MakeRoutine([this, state](const engine::Time&) { return StepDownload(*state); }));
}

void ServiceLoader::Resume() {
  if (_running || (!_currentTask && _queueList.empty())) return;
  // A request that was interrupted starts over from BEGIN, since StopAll disposed of its download.
  StartDownload(_currentTask ? DownloadState::Stage::BEGIN : DownloadState::Stage::NEXT);
}

engine::Wait ServiceLoader::StepDownload(DownloadState& state) {
  if (state.generation != _generation) return engine::Wait::Done();
  for (;;) {
    switch (state.stage) {
      case DownloadState::Stage::BEGIN: return BeginTask(state);
      case DownloadState::Stage::RECEIVE: return ReceiveTask(state);
      case DownloadState::Stage::NEXT:
        if (_queueList.empty()) {
          _running = false;
          return engine::Wait::Done();
        }
        _currentTask.emplace(std::move(_queueList.front()));
        _queueList.pop_front();
        // Clears fromFile, fileFailed and save left by the previous request and returns to BEGIN;
        // only the generation carries over. The loop then begins the new task in the same step.
        state = DownloadState{.generation = state.generation};
        break;
    }
  }
}

engine::Wait ServiceLoader::BeginTask(DownloadState& state) {
  if (!_currentTask) {
    state.stage = DownloadState::Stage::NEXT;
    return StepDownload(state);
  }
  const TaskData& task = *_currentTask;
  if (engine::Handle<CachedTexture> cached = Cached(task.Url)) {
    // An earlier request for the same URL was served meanwhile; nothing to save.
    TaskData served = std::move(*_currentTask);
    _currentTask.reset();
    FinishTask(served, cached);
    return RestAfterTask(state);
  }
  if (!IsSupportedUrl(task.Url)) {
    TaskData failed = std::move(*_currentTask);
    _currentTask.reset();
    FailTask(failed, "only http, https and file URLs are loaded");
    return RestAfterTask(state);
  }
  // Without a saved copy, fromFile is false and save is true. With one, it is read and not written
  // again. If that copy proves unreadable, fileFailed forces the network and save becomes true; it
  // also prevents a second try at the same file.
  state.fromFile = !state.fileFailed && IsRegularFile(task.Path);
  state.save = !state.fromFile && !task.Path.empty();
  const std::string source = state.fromFile ? engine::net::FileUrl(task.Path) : task.Url;
  _www = engine::net::WebRequest::Get(
      source, engine::net::WebRequestOptions{.timeoutSeconds = requestTimeout, .maxBytes = MAX_IMAGE_BYTES});
  state.stage = DownloadState::Stage::RECEIVE;
  return engine::Wait::Until([this] { return !_www.IsActive() || _www.IsDone(); });
}

engine::Wait ServiceLoader::ReceiveTask(DownloadState& state) {
  if (!_currentTask) return RestAfterTask(state);
  using Image = engine::Result<engine::render::Texture>;
  const engine::net::WebResponse& response = _www.Response();
  // Decoded before Dispose, because the response belongs to _www.
  Image image = response.Succeeded() ? DecodeDownloadedImage(response.body) : Image(engine::Failure{response.error});
  _www.Dispose();
  if (!image && state.fromFile) {
    Log::E("ServiceLoader.LoadImage", "Fail read cache -> " + _currentTask->Path + ": " + image.Error());
    state.fileFailed = true;
    state.stage = DownloadState::Stage::BEGIN;
    return BeginTask(state);
  }
  // Out of the current slot before any callback runs, so that a callback may ask for more.
  TaskData task = std::move(*_currentTask);
  _currentTask.reset();
  if (!image) {
    FailTask(task, image.Error());
    return RestAfterTask(state);
  }
  auto texture = std::make_unique<CachedTexture>(std::move(image.Value()));
  // Skipped when the image came from the saved copy, so the JPEG is not encoded again on each run.
  if (state.save)
    ServiceSaveData::SaveBytes(engine::render::EncodeJpeg(texture->Image()), TaskData::ConvertUrlToFilenamePath(task.Url));
  // Taken before the move, which leaves the local pointer null; the object itself stays at the
  // same address.
  engine::Handle<CachedTexture> handle(texture.get());
  _texturesMap[task.Url] = std::move(texture);
  FinishTask(task, handle);
  return RestAfterTask(state);
}

engine::Wait ServiceLoader::RestAfterTask(DownloadState& state) {
  // The routine wakes in NEXT after the pause. _running stays true meanwhile, so a request for an
  // uncached URL joins the queue instead of starting a second routine.
  state.stage = DownloadState::Stage::NEXT;
  return engine::Wait::UnscaledSeconds(PAUSE_SECONDS);
}

void ServiceLoader::FailTask(const TaskData& task, const std::string& reason) {
  Log::E("ServiceLoader.LoadImage", "Fail load -> " + task.Url + ": " + reason);
  if (task.CallbackFail) task.CallbackFail();
}

void ServiceLoader::FinishTask(const TaskData& task, engine::Handle<CachedTexture> texture) {
  // Counted before the callback, so a callback that calls FreeTexture straight away finds its
  // reference. A request answered from memory adds one too: two requests for the same URL give a
  // count of 2 and need two FreeTexture calls.
  const int count = ++_countRefsMap[task.Url];
  Log::S("url = " + task.Url + "    refs count = " + std::to_string(count));
  if (task.CallbackComplete) task.CallbackComplete(task.Url, texture);
  if (static_cast<int>(_texturesMap.size()) > MAX_CACHE_COUNT)
    Log::ENI("ServiceLoader.FinishTask", "cache over " + std::to_string(_texturesMap.size()) + " need " +
                                             std::to_string(MAX_CACHE_COUNT));
  // Raised after the callback, so the size reported includes what the callback freed.
  RaiseCacheSize();
}

void ServiceLoader::RaiseCacheSize() { _onChangeCacheSize.Raise(CacheSize()); }

}  // namespace org::vandrel::framework::services
