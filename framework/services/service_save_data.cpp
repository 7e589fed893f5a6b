#include "framework/services/service_save_data.h"

#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/file_io.h"
#include "engine/render/image_codec.h"
#include "framework/services/save_file_writer.h"

namespace org::vandrel::framework::services {

namespace {

SaveFileWriter& Writer() {
  static SaveFileWriter writer;
  return writer;
}

// Failed writes and unreadable files are always reported on the engine's log, debug console or not:
// losing progress silently is worse than a line in the log.
void ReportFailures() {
  if (!engine::Engine::HasCurrent()) return;
  for (const std::string& failure : Writer().TakeFailures())
    engine::Engine::Current().Log().Error("ServiceSaveData.Save: " + failure + "; the game goes on with its data in memory");
}

// Flushes when the running engine pauses, loses focus or shuts down. The subscription is made once
// per engine and forgotten when that engine shuts down.
void WatchEngine() {
  static engine::Engine* watched = nullptr;
  if (!engine::Engine::HasCurrent()) return;
  engine::Engine& current = engine::Engine::Current();
  if (watched == &current) return;
  watched = &current;
  current.OnPauseChanged().Subscribe([](bool paused) {
    if (paused) ServiceSaveData::Flush();
  });
  current.OnFocusChanged().Subscribe([](bool focused) {
    if (!focused) ServiceSaveData::Flush();
  });
  current.OnShutdown().Subscribe([] {
    ServiceSaveData::Flush();
    watched = nullptr;
  });
}

}  // namespace

std::string ServiceSaveData::GetPath(const std::string& filename) {
  return engine::Engine::Current().PersistentDataPath().string() + "/" + filename;
}

void ServiceSaveData::SaveBytes(std::string bytes, const std::string& filename) {
  WatchEngine();
  ReportFailures();
  Writer().Submit(GetPath(filename), std::move(bytes));
}

std::optional<std::string> ServiceSaveData::LoadBytes(const std::string& filename) {
  const std::string path = GetPath(filename);
  if (std::optional<std::string> pending = Writer().Pending(path)) return pending;
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return std::nullopt;
  engine::Result<std::string> bytes = engine::ReadFile(path);
  if (!bytes) {
    ReportUnreadable(filename, bytes.Error());
    return std::nullopt;
  }
  return std::move(bytes.Value());
}

void ServiceSaveData::Save(const engine::render::Texture& texture, const std::string& filename, bool isPng,
                           bool needCorrectPath) {
  WatchEngine();
  ReportFailures();
  std::string bytes = isPng ? engine::render::EncodePng(texture) : engine::render::EncodeJpeg(texture);
  Writer().Submit(needCorrectPath ? GetPath(filename) : filename, std::move(bytes));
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
  const std::string path = GetPath(filename);
  Writer().Discard(path);
  std::error_code error;
  std::filesystem::remove(path, error);
}

bool ServiceSaveData::IsExists(const std::string& path) {
  const std::string full = GetPath(path);
  if (Writer().Pending(full)) return true;
  std::error_code error;
  return std::filesystem::exists(full, error);
}

void ServiceSaveData::Flush() {
  Writer().Flush();
  ReportFailures();
}

void ServiceSaveData::ReportUnreadable(const std::string& filename, const std::string& problem) {
  const std::string path = GetPath(filename);
  // A pending write would land on top of the kept copy's source; let it finish first.
  Writer().Discard(path);
  std::filesystem::path kept = engine::KeepCorruptFile(path);
  engine::Engine::Current().Log().Error("ServiceSaveData.Load: " + path + " cannot be read (" + problem +
                                        "); starting from a new record" +
                                        (kept.empty() ? "" : ", the file is kept as " + kept.filename().string()));
}

}  // namespace org::vandrel::framework::services
