#include "framework/services/service_save_data.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/core/engine.h"
#include "engine/core/file_io.h"
#include "engine/core/run_singleton.h"
#include "engine/render/image_codec.h"
#include "framework/services/save_file_writer.h"

namespace org::vandrel::framework::services {

namespace {

// Failed writes and unreadable files are always reported on the engine's log, debug console or not:
// losing progress silently is worse than a line in the log.
void ReportWriterNotices(SaveFileWriter& writer) {
  if (!engine::Engine::HasCurrent()) return;
  for (const SaveFileWriter::Notice& notice : writer.TakeNotices()) {
    if (notice.failing)
      engine::Engine::Current().Log().Error("ServiceSaveData.Save: " + notice.text +
                                            "; the game goes on with its data in memory and keeps trying");
    else
      engine::Engine::Current().Log().Log("ServiceSaveData.Save: " + notice.text);
  }
}

using DeferredSave = ServiceSaveData::DeferredSave;

void EndFrame();
void SaveChangesAtShutdown();

// What the service keeps for the running engine's run, writer included. Made at the first use in a
// run: it clears away the temporary files a crash mid-write left in the data folder, saves the
// frame's deferred changes at the end of each frame and flushes on the engine's pause and focus
// loss. Dropped at the engine's shutdown, after every scene is gone, by writing every pending save
// first.
struct SaveRun {
  SaveRun() {
    engine::Engine& current = engine::Engine::Current();
    engine::RemoveStaleTemporaryFiles(current.PersistentDataPath());
    // The frame's last event: every change of the frame is in.
    current.OnRender().Subscribe([] { EndFrame(); });
    current.OnPauseChanged().Subscribe([](bool paused) {
      if (paused) ServiceSaveData::Flush();
    });
    current.OnFocusChanged().Subscribe([](bool focused) {
      if (!focused) ServiceSaveData::Flush();
    });
    // Subscribed before the run's own end is, so the changes go out while the run still lives.
    current.OnShutdown().Subscribe([] { SaveChangesAtShutdown(); });
  }
  ~SaveRun() {
    writer.Flush();
    ReportWriterNotices(writer);
  }
  SaveRun(const SaveRun&) = delete;
  SaveRun& operator=(const SaveRun&) = delete;

  SaveFileWriter writer;
  // Files that exist but could not be read: the player's, left alone for the rest of the run.
  std::set<std::string> unreadable;
  ServiceSaveData::SaveObserver observer;
  // Deferred saves with a change, in the order of their first change; owned by their owners, who
  // take them out again.
  std::vector<DeferredSave*> changed;
  std::string scratchPath;  // see PathInto
};

// Null when no engine runs: there is no data folder to use.
SaveRun* Run() { return engine::Engine::HasCurrent() ? &engine::RunSingleton<SaveRun>::Instance() : nullptr; }

// Asking creates nothing, so a flush in a run that never saved starts no writer.
SaveRun* ExistingRun() { return engine::Engine::HasCurrent() ? engine::RunSingleton<SaveRun>::Existing() : nullptr; }

// GetPath into `out`, whose buffer is reused: the end of every frame asks for the changed files' paths.
const std::string& PathInto(std::string& out, const std::string& filename) {
  out.assign(engine::Engine::Current().PersistentDataPath().native());
  out += '/';
  out += filename;
  return out;
}

// Saves every deferred change, or only those of the file at `path` when given.
void SaveChanged(SaveRun& run, const std::string* path = nullptr) {
  // Taken out before saving: a save may change the list.
  for (;;) {
    auto due = std::find_if(run.changed.begin(), run.changed.end(), [&](const DeferredSave* save) {
      return !path || PathInto(run.scratchPath, save->Filename()) == *path;
    });
    if (due == run.changed.end()) return;
    DeferredSave* save = *due;
    run.changed.erase(due);
    save->SaveNow();
  }
}

void EndFrame() {
  SaveRun* run = ExistingRun();
  if (!run) return;
  run->writer.Pump(SaveFileWriter::Clock::now());
  // A file whose last bytes still wait for the writer gets its newer ones once those are taken:
  // bytes made now would only replace bytes that nobody wrote.
  for (std::size_t i = 0; i < run->changed.size();) {
    DeferredSave* save = run->changed[i];
    if (run->writer.Waiting(PathInto(run->scratchPath, save->Filename()))) {
      ++i;
      continue;
    }
    run->changed.erase(run->changed.begin() + static_cast<std::ptrdiff_t>(i));
    save->SaveNow();
  }
}

void SaveChangesAtShutdown() {
  if (SaveRun* run = ExistingRun()) SaveChanged(*run);
}

void ReportUnreadable(SaveRun& run, const std::string& path, const std::string& problem) {
  run.unreadable.insert(path);
  engine::Engine::Current().Log().Error("ServiceSaveData.Load: " + problem +
                                        "; the game runs on a new record in memory and writes nothing over the file");
}

}  // namespace

std::string ServiceSaveData::GetPath(const std::string& filename) {
  return engine::Engine::Current().PersistentDataPath().native() + "/" + filename;
}

void ServiceSaveData::SaveBytes(std::string bytes, const std::string& filename) { SaveBuffer(bytes, filename); }

void ServiceSaveData::SaveBuffer(std::string& bytes, const std::string& filename) {
  SaveRun* run = Run();
  if (!run) return;
  ReportWriterNotices(run->writer);
  if (run->unreadable.count(PathInto(run->scratchPath, filename))) return;
  if (run->observer) run->observer(filename, bytes);
  // Made again: the observer may have saved another file.
  run->writer.Exchange(PathInto(run->scratchPath, filename), bytes);
}

std::optional<std::string> ServiceSaveData::LoadBytes(const std::string& filename) {
  SaveRun* run = Run();
  if (!run) return std::nullopt;
  const std::string path = GetPath(filename);
  SaveChanged(*run, &path);
  if (run->unreadable.count(path)) return std::nullopt;
  if (std::optional<std::string> pending = run->writer.Pending(path)) return pending;
  std::error_code error;
  const bool exists = std::filesystem::exists(path, error);
  if (!exists && !error) return std::nullopt;
  engine::Result<std::string> bytes =
      error ? engine::Result<std::string>(engine::Failure{path + ": " + error.message()}) : engine::ReadFile(path);
  if (bytes) return std::move(bytes.Value());
  // Gone since the check: simply no file.
  if (!std::filesystem::exists(path, error) && !error) return std::nullopt;
  ReportUnreadable(*run, path, bytes.Error());
  return std::nullopt;
}

void ServiceSaveData::Save(const engine::render::Texture& texture, const std::string& filename, bool isPng,
                           bool needCorrectPath) {
  SaveRun* run = Run();
  if (!run) return;
  ReportWriterNotices(run->writer);
  const std::string path = needCorrectPath ? GetPath(filename) : filename;
  if (run->unreadable.count(path)) return;
  std::string bytes = isPng ? engine::render::EncodePng(texture) : engine::render::EncodeJpeg(texture);
  run->writer.Submit(path, std::move(bytes));
}

engine::render::Texture ServiceSaveData::LoadTexture(const std::string& filename) {
  std::optional<std::string> bytes = LoadBytes(filename);
  if (!bytes) return {};
  engine::Result<engine::render::Texture> texture = engine::render::DecodeImage(*bytes);
  if (!texture) {
    engine::Engine::Current().Log().Error("ServiceSaveData.LoadTexture: " + GetPath(filename) + ": " + texture.Error());
    return {};
  }
  return std::move(texture.Value());
}

void ServiceSaveData::RemoveFile(const std::string& filename) {
  SaveRun* run = Run();
  if (!run) return;
  const std::string path = GetPath(filename);
  SaveChanged(*run, &path);
  if (run->unreadable.count(path)) return;
  run->writer.Discard(path);
  std::error_code error;
  std::filesystem::remove(path, error);
}

bool ServiceSaveData::IsExists(const std::string& path) {
  SaveRun* run = Run();
  if (!run) return false;
  const std::string full = GetPath(path);
  SaveChanged(*run, &full);
  if (run->unreadable.count(full) || run->writer.Pending(full)) return true;
  std::error_code error;
  return std::filesystem::exists(full, error);
}

void ServiceSaveData::Flush() {
  SaveRun* run = ExistingRun();
  if (!run) return;
  SaveChanged(*run);
  run->writer.Flush();
  ReportWriterNotices(run->writer);
}

void ServiceSaveData::SetSaveObserver(SaveObserver observer) {
  if (SaveRun* run = Run()) run->observer = std::move(observer);
}

ServiceSaveData::DeferredSave::DeferredSave(std::string filename, Encode encode)
    : _filename(std::move(filename)), _encode(std::move(encode)) {}

ServiceSaveData::DeferredSave::DeferredSave(std::string filename, std::function<std::string()> encode)
    : DeferredSave(std::move(filename), [encode = std::move(encode)](std::string& out) { out = encode(); }) {}

ServiceSaveData::DeferredSave::~DeferredSave() { SaveNow(); }

void ServiceSaveData::DeferredSave::Changed() {
  if (_changed) return;
  SaveRun* run = Run();
  if (!run) return;
  _changed = true;
  run->changed.push_back(this);
}

void ServiceSaveData::DeferredSave::SaveNow() {
  if (!_changed) return;
  _changed = false;
  if (SaveRun* run = ExistingRun()) std::erase(run->changed, this);
  _buffer.clear();
  _encode(_buffer);
  SaveBuffer(_buffer, _filename);
  _buffer.clear();  // nothing saved (no run, or an unreadable file): the bytes are not kept
}

void ServiceSaveData::ReportUndecodable(const std::string& filename, const std::string& problem) {
  const std::string path = GetPath(filename);
  // A pending write would land on top of the kept copy's source; let it finish first.
  if (SaveRun* run = ExistingRun()) run->writer.Discard(path);
  std::filesystem::path kept = engine::KeepCorruptFile(path);
  engine::Engine::Current().Log().Error("ServiceSaveData.Load: " + path + " cannot be read (" + problem +
                                        "); starting from a new record" +
                                        (kept.empty() ? "" : ", the file is kept as " + kept.filename().string()));
}

void ServiceSaveData::ReportRepaired(const std::string& filename, const std::string& bytes,
                                     const std::vector<std::string>& changes) {
  const std::string path = GetPath(filename);
  std::string list;
  for (const std::string& change : changes) list += (list.empty() ? "" : ", ") + change;
  std::filesystem::path kept = engine::KeepCorruptCopy(path, bytes);
  engine::Engine::Current().Log().Error("ServiceSaveData.Load: " + path + ": " + list + "; repaired" +
                                        (kept.empty() ? "" : ", the file as it was is kept as " + kept.filename().string()));
}

}  // namespace org::vandrel::framework::services
