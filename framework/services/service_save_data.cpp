#include "framework/services/service_save_data.h"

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

// What the service keeps for the running engine's run, writer included. Made at the first use in a
// run: it clears away the temporary files a crash mid-write left in the data folder and flushes on
// the engine's pause and focus loss. Dropped at the engine's shutdown, after every scene is gone,
// by writing every pending save first.
struct SaveRun {
  SaveRun() {
    engine::Engine& current = engine::Engine::Current();
    engine::RemoveStaleTemporaryFiles(current.PersistentDataPath());
    current.OnPauseChanged().Subscribe([](bool paused) {
      if (paused) ServiceSaveData::Flush();
    });
    current.OnFocusChanged().Subscribe([](bool focused) {
      if (!focused) ServiceSaveData::Flush();
    });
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
};

// Null when no engine runs: there is no data folder to use.
SaveRun* Run() { return engine::Engine::HasCurrent() ? &engine::RunSingleton<SaveRun>::Instance() : nullptr; }

// Asking creates nothing, so a flush in a run that never saved starts no writer.
SaveRun* ExistingRun() { return engine::Engine::HasCurrent() ? engine::RunSingleton<SaveRun>::Existing() : nullptr; }

void ReportUnreadable(SaveRun& run, const std::string& path, const std::string& problem) {
  run.unreadable.insert(path);
  engine::Engine::Current().Log().Error("ServiceSaveData.Load: " + problem +
                                        "; the game runs on a new record in memory and writes nothing over the file");
}

}  // namespace

std::string ServiceSaveData::GetPath(const std::string& filename) {
  return engine::Engine::Current().PersistentDataPath().string() + "/" + filename;
}

void ServiceSaveData::SaveBytes(std::string bytes, const std::string& filename) {
  SaveRun* run = Run();
  if (!run) return;
  ReportWriterNotices(run->writer);
  const std::string path = GetPath(filename);
  if (run->unreadable.count(path)) return;
  if (run->observer) run->observer(filename, bytes);
  run->writer.Submit(path, std::move(bytes));
}

std::optional<std::string> ServiceSaveData::LoadBytes(const std::string& filename) {
  SaveRun* run = Run();
  if (!run) return std::nullopt;
  const std::string path = GetPath(filename);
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
  if (run->unreadable.count(path)) return;
  run->writer.Discard(path);
  std::error_code error;
  std::filesystem::remove(path, error);
}

bool ServiceSaveData::IsExists(const std::string& path) {
  SaveRun* run = Run();
  if (!run) return false;
  const std::string full = GetPath(path);
  if (run->unreadable.count(full) || run->writer.Pending(full)) return true;
  std::error_code error;
  return std::filesystem::exists(full, error);
}

void ServiceSaveData::Flush() {
  SaveRun* run = ExistingRun();
  if (!run) return;
  run->writer.Flush();
  ReportWriterNotices(run->writer);
}

void ServiceSaveData::SetSaveObserver(SaveObserver observer) {
  if (SaveRun* run = Run()) run->observer = std::move(observer);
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
