#include "engine/web/persistent_folder.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

// The folder's state lives on the JavaScript side, where the file system's calls and the page's
// events are seen: Module.corvathStorage.
EM_JS(void, corvath_storage_mount, (const char* pathText), {
  var path = UTF8ToString(pathText);
  var storage = {path: path, loaded: false, error: "", dirty: false, syncing: false, again: false, syncs: 0};
  Module.corvathStorage = storage;
  var under = function(p) { return typeof p === "string" && (p === path || p.indexOf(path + "/") === 0); };
  var watch = function(name, pathOf) {
    var original = FS[name];
    FS[name] = function() {
      if (under(pathOf.apply(null, arguments))) storage.dirty = true;
      return original.apply(FS, arguments);
    };
  };
  watch("write", function(stream) { return stream && stream.path; });
  watch("rename", function(from, to) { return under(from) ? from : to; });
  watch("unlink", function(p) { return p; });
  watch("rmdir", function(p) { return p; });
  storage.sync = function() {
    if (!storage.loaded) return;
    if (storage.syncing) { storage.again = true; return; }
    if (!storage.dirty) return storage.settled("");
    storage.dirty = false;
    storage.syncing = true;
    FS.syncfs(false, function(error) {
      storage.syncing = false;
      if (error) { storage.dirty = true; console.error("corvath: saving to IndexedDB failed: " + error); }
      else storage.syncs++;
      // Again at once when asked meanwhile, or when someone waits for what was written meanwhile.
      if (storage.again || (!error && storage.dirty && storage.waiting.length)) { storage.again = false; storage.sync(); }
      else if (error || !storage.dirty) storage.settled(error ? String(error) : "");
    });
  };
  // Calls `done("")` once everything written so far is in IndexedDB (at once if it is), or
  // done(error) when writing it back failed.
  storage.waiting = [];
  storage.settled = function(error) {
    var waiting = storage.waiting;
    storage.waiting = [];
    waiting.forEach(function(done) { done(error); });
  };
  storage.flush = function(done) {
    storage.waiting.push(done);
    storage.sync();
  };
  try { FS.mkdirTree(path); } catch (e) {}
  FS.mount(IDBFS, {}, path);
  FS.syncfs(true, function(error) {
    if (error) storage.error = String(error);
    storage.loaded = true;
  });
  // Leaving or reloading the page: the last chance to keep what changed.
  addEventListener("pagehide", function() { storage.sync(); });
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function() {});
});

EM_JS(int, corvath_storage_loaded, (), { return Module.corvathStorage && Module.corvathStorage.loaded ? 1 : 0; });

EM_JS(char*, corvath_storage_error, (), {
  var error = Module.corvathStorage ? Module.corvathStorage.error : "";
  var size = lengthBytesUTF8(error) + 1;
  var text = _malloc(size);
  stringToUTF8(error, text, size);
  return text;
});

EM_JS(void, corvath_storage_sync, (), {
  if (Module.corvathStorage) Module.corvathStorage.sync();
});

EM_JS(int, corvath_storage_dirty, (), { return Module.corvathStorage && Module.corvathStorage.dirty ? 1 : 0; });

namespace engine::web {

PersistentFolder::PersistentFolder(std::string path) : _path(std::move(path)) { corvath_storage_mount(_path.c_str()); }

bool PersistentFolder::Loaded() const { return corvath_storage_loaded() != 0; }

std::string PersistentFolder::LoadError() const {
  std::unique_ptr<char, decltype(&std::free)> text(corvath_storage_error(), &std::free);
  return text ? std::string(text.get()) : std::string();
}

void PersistentFolder::Tick(double nowMs) {
  if (nowMs - _lastSyncMs < SYNC_INTERVAL_MS || !corvath_storage_dirty()) return;
  _lastSyncMs = nowMs;
  corvath_storage_sync();
}

void PersistentFolder::SyncNow() { corvath_storage_sync(); }

}  // namespace engine::web
