#pragma once
// Downloads images by URL, one at a time in order of arrival, and keeps each as a texture in memory
// with a reference count, and as a JPEG copy in the persistent data folder, so that a later run
// reads the copy instead of the network. Callers ask with LoadImage and give each reference back
// with FreeTexture; they hold the texture through a handle, which reads null once it is destroyed.
//
// - A request for a cached URL is served at once, before LoadImage returns.
// - Between two requests the loader rests PAUSE_SECONDS of unscaled time; requests made meanwhile
//   wait for it.
// - A download that fails (no connection, an HTTP error, a timeout, a body larger than
//   MAX_IMAGE_BYTES, anything but a PNG or JPEG image within the size limits) calls the request's
//   fail callback; nothing is cached and no file is written. A copy in the data folder that cannot
//   be read as an image is replaced by a fresh download.
// - A URL whose file name could not be a file in the data folder is served from memory only; a
//   URL other than http, https or "file" fails.
// - Only textures nobody holds a reference to are destroyed, and only while more than
//   MAX_CACHE_COUNT are cached.
// - StopAll, or deactivating the loader's object, stops the download in progress; the stopped
//   request and the queue are served from the next LoadImage or activation on.
//
// A scene component: the last one created is Instance().

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/core/callback.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/net/web_request.h"
#include "framework/services/loader/cached_texture.h"
#include "framework/services/loader/task_data.h"

namespace org::vandrel::framework::services {

class ServiceLoader final : public engine::Component {
 public:
  using CompleteCallback = TaskData::CompleteCallback;

  static constexpr int MAX_CACHE_COUNT = 10;
  static constexpr float PAUSE_SECONDS = 0.05f;

  // Null when none exists in this run.
  static ServiceLoader* Instance() { return _instance.Get(); }

  // Wall-clock seconds one download may take, connecting included, before it fails.
  float requestTimeout = 30;

  void LoadImage(const std::string& url, CompleteCallback complete, engine::Action fail);
  // Gives back one reference.
  void FreeTexture(const std::string& url);
  // Takes one more reference, also for a URL that is not cached.
  void IncRefForTexture(const std::string& url);
  // Cancels the request for `path` (a URL): the one being served, else the first one waiting.
  void ResetLoadImage(const std::string& path);
  // Stops the download in progress.
  void StopAll();
  // The number of cached textures, after each change.
  engine::Sink<int> OnChangeCacheSize() { return _onChangeCacheSize.AsSink(); }

  // For tools and tests.
  int CacheSize() const { return static_cast<int>(_texturesMap.size()); }
  // Null when the URL is not cached.
  engine::Handle<CachedTexture> Cached(const std::string& url) const;
  // Nothing when the URL has no count.
  std::optional<int> CountRefs(const std::string& url) const;
  // A request is being served or waits, or the loader rests between two.
  bool IsBusy() const { return _running || _currentTask || !_queueList.empty(); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Where one run of the download routine stands; each run keeps its own.
  struct DownloadState {
    enum class Stage { BEGIN, RECEIVE, NEXT } stage = Stage::BEGIN;
    bool fromFile = false;    // the source is the copy in the data folder
    bool fileFailed = false;  // that copy could not be used: download instead
    bool save = false;        // write the result to the request's Path
    // A routine whose generation is no longer the loader's was stopped, even from inside its own
    // first step (before its id was known), and ends at its next step.
    unsigned generation = 0;
  };

  void StartDownload(DownloadState::Stage stage);
  // Restarts a stopped routine where it stood.
  void Resume();
  engine::Wait StepDownload(DownloadState& state);
  engine::Wait BeginTask(DownloadState& state);
  engine::Wait ReceiveTask(DownloadState& state);
  // Served: the task is no longer the current one.
  engine::Wait RestAfterTask(DownloadState& state);
  void FailTask(const TaskData& task, const std::string& reason);
  void FinishTask(const TaskData& task, engine::Handle<CachedTexture> texture);
  void RaiseCacheSize();

  static engine::Handle<ServiceLoader> _instance;

  std::deque<TaskData> _queueList;
  engine::net::WebRequest _www;
  std::optional<TaskData> _currentTask;
  std::unordered_map<std::string, std::unique_ptr<CachedTexture>> _texturesMap;
  std::unordered_map<std::string, int> _countRefsMap;
  engine::Event<int> _onChangeCacheSize;
  engine::RoutineId _routine;
  unsigned _generation = 0;
  bool _running = false;  // the routine runs (downloading or resting)
};

}  // namespace org::vandrel::framework::services
