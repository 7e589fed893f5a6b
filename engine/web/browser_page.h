#pragma once
// The page the game runs in: a WebGL2 context on the canvas, the canvas's drawing buffer kept at its
// CSS size times the device pixel ratio (through resizes and rotations), and the page's touch,
// mouse, key, visibility and focus events handed to the engine. Browser only.

#include <functional>
#include <memory>
#include <string>

#include "engine/web/web_input.h"

namespace engine {
class Engine;
}

namespace engine::web {

class BrowserPage {
 public:
  struct Def {
    std::string canvas = "#canvas";  // CSS selector
    // The drawing buffer keeps its content after a frame is shown, so a test can read it back.
    bool readableCanvas = false;
    long maxPixels = 0;  // cap on the drawing buffer; 0 for none
  };

  // Null, with `error` saying why, when the canvas has no WebGL2.
  static std::unique_ptr<BrowserPage> Open(const Def& def, std::string& error);
  ~BrowserPage();
  BrowserPage(const BrowserPage&) = delete;
  BrowserPage& operator=(const BrowserPage&) = delete;

  // Starts handing the page's events to `engine`, which must outlive the page.
  void Attach(Engine& engine);
  // Stops handing them on, for good: the engine hears nothing more (not even that the page hides).
  void Detach();
  // Sizes the drawing buffer from the canvas's layout; true when it changed.
  bool Fit();
  const Surface& GetSurface() const { return _surface; }
  // Called when the page is hidden, after the engine was paused (and wrote its store): the data
  // must be written back now, as a hidden page may get no more frames.
  void SetHiddenHook(std::function<void()> hook) { _hiddenHook = std::move(hook); }
  // Called when the browser takes the WebGL context away (every GL object is gone) and when it
  // gives it back, empty; the page asks for it back on every loss.
  void SetContextHooks(std::function<void()> lost, std::function<void()> restored) {
    _contextLost = std::move(lost);
    _contextRestored = std::move(restored);
  }

 private:
  explicit BrowserPage(Def def) : _def(std::move(def)) {}
  void Listen();
  void ListenToContext();

  Def _def;
  int _context = 0;  // Emscripten's WebGL context handle
  Surface _surface;
  Engine* _engine = nullptr;
  std::unique_ptr<WebInput> _input;
  std::function<void()> _hiddenHook;
  std::function<void()> _contextLost, _contextRestored;
};

// Shows `text` over the page in place of the game (no WebGL2, the game could not start).
void ShowPageError(const std::string& text);

}  // namespace engine::web
