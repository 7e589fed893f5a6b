#pragma once
// The browser run: the saved data loaded from IndexedDB, a WebGL2 device on the page's canvas
// installed for the engine, and one frame per display refresh (requestAnimationFrame) from then on.
// The browser's main thread must not block, so frames are never timed by sleeping. Browser only.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/result.h"

namespace engine {
class Engine;
}

namespace engine::web {

// The page may override the numbers and switches below in Module.corvathOptions (readableCanvas,
// maxPixels, msaaSamples), for instance from its address's query.
struct WebSettings {
  std::string canvas = "#canvas";
  std::string dataFolder = "/data";  // kept in IndexedDB
  int msaaSamples = 4;
  // Cap on the drawing buffer's pixels: software WebGL cannot fill a phone's full resolution.
  long maxPixels = 0;
  // The drawing buffer keeps each frame after it is shown, so a test can read the canvas back.
  bool readableCanvas = false;
  // Runs once the saved data is loaded: makes the engine (on `dataFolder`) and the game's content,
  // kept for the page's life by this function's own captures. Null, with `error` set, when the game cannot start.
  std::function<Engine*(std::string& error)> makeEngine;
  // Runs once the device is installed, before the first frame: load the first scene here.
  std::function<void()> onStart;
  // A JSON object describing the game for tests driving the page, published as
  // Module.corvathStatus a few times a second; optional.
  std::function<std::string()> status;
  // The player's saves as one file's text, for the page's export and import (Module.corvathSaves);
  // optional. An import that succeeds ends the run: the page writes the data back and reloads.
  std::function<Result<std::string>()> exportSaves;
  std::function<Result<int>(std::string_view text)> importSaves;
  // Why a file chosen through ChooseSavesToImport was refused (nothing changed); between frames.
  std::function<void(const std::string& reason)> importRefused;
  // Larger files are refused before they are copied into the program's memory.
  double maxImportBytes = 64 << 20;
};

// A number the page set in Module.corvathOptions under `name`, else `fallback`.
double PageOption(const char* name, double fallback);

// The export handed to the browser's downloads as a file; the file's name, or why nothing was
// exported. Needs the run's exportSaves.
Result<std::string> DownloadSaves();
// Opens the browser's file chooser for an export to import: one that checks out ends the run and
// the page reloads on it; one that does not goes to WebSettings::importRefused. A chooser closed
// without a file does nothing.
void ChooseSavesToImport();

// Starts the run and hands the thread back to the browser: this never returns to its caller, and
// the caller's locals are gone (the stack is reused). What the callbacks need must be owned by
// them, e.g. through a shared pointer they capture; the run keeps the settings for the page's
// life. Problems are shown on the page.
void RunWeb(WebSettings settings);

}  // namespace engine::web
