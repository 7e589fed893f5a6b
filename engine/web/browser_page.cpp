/*
 * Opens a WebGL2 context on a canvas, keeps the drawing buffer in step with the canvas's layout,
 * and turns browser events into calls on the engine and its input. The callbacks get the page's
 * address as user data, so the destructor unregisters them before the object goes. Open registers
 * the context callbacks; those for input, visibility and focus come with Attach, which first sets
 * the engine and input pointers they use unchecked. Pointer positions travel with the surface that
 * Fit last measured.
 */
#include "engine/web/browser_page.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <string_view>

#include "engine/core/engine.h"
#include "engine/web/canvas_size.h"

// Module.showError is supplied by the page; without it the text reaches only the console.
EM_JS(void, corvath_show_error, (const char* text), {
  var message = UTF8ToString(text);
  if (Module.showError) Module.showError(message);
  else console.error(message);
});

namespace engine::web {

namespace {

// Emscripten takes plain function pointers, so the handlers are lambdas without captures and find
// their page through the user pointer.
BrowserPage& PageOf(void* user) { return *static_cast<BrowserPage*>(user); }

}  // namespace

void ShowPageError(const std::string& text) { corvath_show_error(text.c_str()); }

std::unique_ptr<BrowserPage> BrowserPage::Open(const Def& def, std::string& error) {
  std::unique_ptr<BrowserPage> page(new BrowserPage(def));
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  // The device draws into its own multisampled target with depth, then copies to the canvas.
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_FALSE;
  attributes.stencil = EM_FALSE;
  attributes.antialias = EM_FALSE;
  attributes.preserveDrawingBuffer = def.readableCanvas ? EM_TRUE : EM_FALSE;
  attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(def.canvas.c_str(), &attributes);
  // Handles are positive; zero or a negative value means failure. Returning here destroys the page
  // while _context is still 0, so its destructor skips the context.
  if (context <= 0) {
    error = "this browser cannot draw WebGL2 on " + def.canvas;
    return nullptr;
  }
  emscripten_webgl_make_context_current(context);
  page->_context = static_cast<int>(context);
  // Measured before the page is handed out, so GetSurface already holds a size when the render
  // device is first fitted.
  page->Fit();
  page->ListenToContext();
  return page;
}

// For the page's whole life, attached or not: a context lost after the game stopped still needs
// no drawing, and the hooks decide what to do.
void BrowserPage::ListenToContext() {
  // Handled (default prevented) so that the browser gives the context back when it can.
  auto lost = [](int, const void*, void* user) -> EM_BOOL {
    // The hooks are set some time after Open, so an event before then finds them empty.
    BrowserPage& page = PageOf(user);
    if (page._contextLost) page._contextLost();
    return EM_TRUE;
  };
  auto restored = [](int, const void*, void* user) -> EM_BOOL {
    BrowserPage& page = PageOf(user);
    // Made current before the hook runs, as the hook may issue GL calls.
    emscripten_webgl_make_context_current(page._context);
    if (page._contextRestored) page._contextRestored();
    return EM_TRUE;
  };
  emscripten_set_webglcontextlost_callback(_def.canvas.c_str(), this, EM_TRUE, lost);
  emscripten_set_webglcontextrestored_callback(_def.canvas.c_str(), this, EM_TRUE, restored);
}

// Detach may have run already; clearing the same callbacks again changes nothing.
BrowserPage::~BrowserPage() {
  emscripten_set_webglcontextlost_callback(_def.canvas.c_str(), nullptr, EM_TRUE, nullptr);
  emscripten_set_webglcontextrestored_callback(_def.canvas.c_str(), nullptr, EM_TRUE, nullptr);
  Detach();
  if (_context > 0) emscripten_webgl_destroy_context(_context);
}

// A null callback removes the handler for that event and target, so this list must mirror Listen:
// an event added there but not here would still arrive after _engine is null. The context
// callbacks stay registered until destruction.
void BrowserPage::Detach() {
  const char* canvas = _def.canvas.c_str();
  emscripten_set_touchstart_callback(canvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchmove_callback(canvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchend_callback(canvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchcancel_callback(canvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_mousedown_callback(canvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_mousemove_callback(canvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_mouseup_callback(canvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
  emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, nullptr);
  emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
  _engine = nullptr;
}

bool BrowserPage::Fit() {
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size(_def.canvas.c_str(), &cssWidth, &cssHeight);
  const Surface surface = SurfaceFor(cssWidth, cssHeight, emscripten_get_device_pixel_ratio(), _def.maxPixels);
  const bool changed = surface.pixelWidth != _surface.pixelWidth || surface.pixelHeight != _surface.pixelHeight;
  // Stored even when the pixels are the same, because the CSS size may still differ: at ratio 1
  // without a cap, widths 300.2 and 300.4 both give 300 pixels.
  _surface = surface;
  // Setting a canvas's size clears it, even to the same size, so this is done only on a real
  // change.
  if (changed) emscripten_set_canvas_element_size(_def.canvas.c_str(), surface.pixelWidth, surface.pixelHeight);
  return changed;
}

void BrowserPage::Attach(Engine& engine) {
  _engine = &engine;
  _input = std::make_unique<WebInput>(engine.GetInput());
  Listen();
}

void BrowserPage::Listen() {
  const char* canvas = _def.canvas.c_str();
  // Handled touches are not passed on: no scrolling, zooming, or the mouse events a browser makes
  // up for a tap.
  auto touch = [](int type, const EmscriptenTouchEvent* event, void* user) -> EM_BOOL {
    BrowserPage& page = PageOf(user);
    const TouchPhase phase = type == EMSCRIPTEN_EVENT_TOUCHSTART ? TouchPhase::START
                             : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? TouchPhase::MOVE
                             : type == EMSCRIPTEN_EVENT_TOUCHEND  ? TouchPhase::END
                                                                  : TouchPhase::CANCEL;
    // The list also holds fingers that did not change. With two fingers down and one moving, only
    // the moving one has isChanged set, so one Touch call is made.
    for (int i = 0; i < event->numTouches; ++i) {
      const EmscriptenTouchPoint& point = event->touches[i];
      if (point.isChanged)
        page._input->Touch(phase, point.identifier, static_cast<double>(point.targetX), static_cast<double>(point.targetY),
                           page._surface);
    }
    return EM_TRUE;
  };
  emscripten_set_touchstart_callback(canvas, this, EM_TRUE, touch);
  emscripten_set_touchmove_callback(canvas, this, EM_TRUE, touch);
  emscripten_set_touchend_callback(canvas, this, EM_TRUE, touch);
  emscripten_set_touchcancel_callback(canvas, this, EM_TRUE, touch);

  auto mouse = [](int type, const EmscriptenMouseEvent* event, void* user) -> EM_BOOL {
    BrowserPage& page = PageOf(user);
    const PointerPhase phase = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? PointerPhase::DOWN
                               : type == EMSCRIPTEN_EVENT_MOUSEUP ? PointerPhase::UP
                                                                  : PointerPhase::MOVE;
    // The position is in CSS pixels relative to the canvas; the surface carries both the CSS and
    // the pixel size needed to relate it to the engine's screen.
    page._input->Mouse(phase, event->button, static_cast<double>(event->targetX), static_cast<double>(event->targetY),
                       page._surface);
    return EM_TRUE;
  };
  emscripten_set_mousedown_callback(canvas, this, EM_TRUE, mouse);
  emscripten_set_mousemove_callback(canvas, this, EM_TRUE, mouse);
  emscripten_set_mouseup_callback(canvas, this, EM_TRUE, mouse);

  // Keys the game knows are kept from the page (arrows and space would scroll it); the rest, such
  // as the browser's own shortcuts, go on.
  auto key = [](int type, const EmscriptenKeyboardEvent* event, void* user) -> EM_BOOL {
    // The code names the physical key whatever the keyboard layout: the key beside Tab is KeyQ on
    // a French keyboard too.
    const std::string_view code = event->code;
    if (!KeyOfCode(code)) return EM_FALSE;
    PageOf(user)._input->Key(code, type == EMSCRIPTEN_EVENT_KEYDOWN, event->repeat);
    // If KeyOfCode knows F12, the game hears it and the browser still acts on it, since false
    // leaves the default action in place.
    return code != "F12";
  };
  // Listened for on the window, because a canvas gets key events only while it has the focus.
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, key);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, key);

  // A hidden page (another tab, the phone's home screen, leaving) is a paused application.
  auto visibility = [](int, const EmscriptenVisibilityChangeEvent* event, void* user) -> EM_BOOL {
    BrowserPage& page = PageOf(user);
    // Runs on return too, with hidden false, which lifts the pause; the hook is called only on
    // hiding.
    page._engine->SetApplicationPaused(event->hidden);
    if (event->hidden && page._hiddenHook) page._hiddenHook();
    return EM_FALSE;
  };
  emscripten_set_visibilitychange_callback(this, EM_TRUE, visibility);
  auto focus = [](int type, const EmscriptenFocusEvent*, void* user) -> EM_BOOL {
    // Shared by focus and blur, so the event type gives the new state.
    PageOf(user)._engine->SetApplicationFocused(type == EMSCRIPTEN_EVENT_FOCUS);
    return EM_FALSE;
  };
  emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, focus);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, focus);
}

}  // namespace engine::web
