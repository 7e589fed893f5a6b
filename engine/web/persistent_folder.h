#pragma once
// The data folder kept in the browser's IndexedDB (Emscripten's IDBFS): loaded into memory before
// the game starts, written back after the game writes there and at once when the page is hidden or
// left. Writes are noticed by watching the file system's write, rename and unlink under the folder,
// so every writer is covered without telling it. Also asks the browser to keep the storage when
// space runs short (navigator.storage.persist; missing on plain HTTP away from this machine).
// The page may wait for what was written to be kept: Module.corvathStorage.flush(done). Browser only.

#include <string>

namespace engine::web {

class PersistentFolder {
 public:
  // Fewest milliseconds between two write-backs while the page is shown: a save every frame
  // costs one IndexedDB transaction a second, and a crash loses at most that much.
  static constexpr double SYNC_INTERVAL_MS = 1000;

  // Mounts `path` (made when missing) and starts loading what IndexedDB keeps there.
  explicit PersistentFolder(std::string path);

  // True once the load finished, with or without an error.
  bool Loaded() const;
  // What went wrong loading (the folder then starts empty and is still written back); empty if nothing.
  std::string LoadError() const;
  // Once a frame: writes back what changed, at most once per SYNC_INTERVAL_MS.
  void Tick(double nowMs);
  // Writes back what changed now (the page is going away or out of sight).
  void SyncNow();

  const std::string& Path() const { return _path; }

 private:
  std::string _path;
  double _lastSyncMs = -SYNC_INTERVAL_MS;
};

}  // namespace engine::web
