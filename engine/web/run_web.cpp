#include "engine/web/run_web.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/callback.h"
#include "engine/core/engine.h"
#include "engine/gl/gl_render_device.h"
#include "engine/render/graphics.h"
#include "engine/web/browser_page.h"
#include "engine/web/canvas_size.h"
#include "engine/web/persistent_folder.h"
#include "engine/web/web_audio_output.h"

EM_JS(void, corvath_page_started, (), {
  if (Module.onGameStarted) Module.onGameStarted();
});

// Milliseconds from the page's navigation to the end of the first frame the game drew.
EM_JS(void, corvath_first_frame_drawn, (), {
  Module.corvathFirstFrameMs = performance.now();
});

EM_JS(void, corvath_publish_status, (const char* json, int frames, double drawn, int contextLost), {
  var status = {};
  try { status = JSON.parse(UTF8ToString(json)); } catch (e) {}
  status.frames = frames;
  status.drawn = drawn;
  status.contextLost = !!contextLost;
  status.firstFrameMs = Module.corvathFirstFrameMs;
  status.syncs = Module.corvathStorage ? Module.corvathStorage.syncs : 0;
  status.audio = Module.corvathAudio ? Module.corvathAudio.state() : "none";
  Module.corvathStatus = status;
});

// A number the page set in Module.corvathOptions, or `fallback`.
EM_JS(double, corvath_page_option, (const char* name, double fallback), {
  var options = Module.corvathOptions || {};
  var value = Number(options[UTF8ToString(name)]);
  return isFinite(value) && options[UTF8ToString(name)] !== undefined ? value : fallback;
});

// Module.corvathSaves, the page's way to the player's saves: exportText() gives the export file's
// text or throws the reason; importBytes(bytes) gives a promise of the outcome, settled once the
// imported data is in IndexedDB; the game has stopped by then and the page must reload it. On a
// file that does not check out the promise fails with the reason and the game goes on unchanged.
// maxBytes: larger files are refused unread.
//
// For the game's buttons: download() hands the export to the browser's downloads and gives the
// file's name (or throws); choose() opens the file chooser (through Module.askForFile(open) when
// the tap that asked no longer counts as the player's, as browsers open choosers only on one),
// imports the file picked, then calls Module.onSavesImported() or reloads; a refusal goes back
// to the game. The chooser's input is #corvathSavesFile.
EM_JS(void, corvath_offer_saves, (void* run, double maxBytes), {
  function refuse(reason) {
    var size = lengthBytesUTF8(reason) + 1;
    var at = _malloc(size);
    if (!at) return;
    stringToUTF8(reason, at, size);
    Module["_corvath_web_import_refused"](run, at);
    _free(at);
  }
  var saves = {
    maxBytes: maxBytes,
    chooserOpened: 0,
    exportText: function() {
      var ok = Module["_corvath_web_export_saves"](run);
      if (!ok) throw new Error(Module.corvathSavesAnswer);
      return Module.corvathSavesAnswer;
    },
    importBytes: function(bytes) {
      var data = new Uint8Array(bytes);
      if (data.length > maxBytes)
        return Promise.reject(new Error("too large to be a save export (" + data.length + " bytes); nothing changed"));
      var at = _malloc(data.length + 1);
      if (!at) return Promise.reject(new Error("not enough memory to read the file; nothing changed"));
      HEAPU8.set(data, at);
      var ok = Module["_corvath_web_import_saves"](run, at, data.length);
      _free(at);
      var answer = Module.corvathSavesAnswer;
      if (!ok) return Promise.reject(new Error(answer));
      return new Promise(function(resolve, reject) {
        Module.corvathStorage.flush(function(error) {
          if (error) reject(new Error("the imported saves could not be kept in the browser: " + error));
          else resolve(answer);
        });
      });
    },
    download: function() {
      var text = saves.exportText();
      // Made here and handed to the browser's downloads; nothing is sent anywhere.
      var name = "corvath-saves-" + new Date().toISOString().slice(0, 10) + ".json";
      var link = document.createElement("a");
      link.href = URL.createObjectURL(new Blob([text], { type: "application/json" }));
      link.download = name;
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(function() { URL.revokeObjectURL(link.href); }, 10000);
      return name;
    },
    choose: function() {
      var input = document.getElementById("corvathSavesFile");
      if (!input) {
        input = document.createElement("input");
        input.id = "corvathSavesFile";
        input.type = "file";
        input.accept = ".json,application/json";
        input.style.display = "none";
        document.body.appendChild(input);
        input.addEventListener("change", function() {
          var file = input.files[0];
          input.value = "";  // the same file may be picked again
          if (!file) return;
          if (file.size > maxBytes) return refuse(file.name + " is too large to be a save export; nothing changed");
          file.arrayBuffer().then(saves.importBytes).then(function() {
            if (Module.onSavesImported) Module.onSavesImported();
            else location.reload();
          }, function(error) { refuse(error.message); });
        });
      }
      var open = function() { input.click(); saves.chooserOpened++; };
      if (navigator.userActivation && !navigator.userActivation.isActive && Module.askForFile) Module.askForFile(open);
      else open();
    },
  };
  Module.corvathSaves = saves;
});

EM_JS(void, corvath_saves_answer, (const char* text), {
  Module.corvathSavesAnswer = UTF8ToString(text);
});

// 1 with the file's name in Module.corvathSavesAnswer, or 0 with the reason there.
EM_JS(int, corvath_download_saves, (), {
  try {
    if (!Module.corvathSaves) throw new Error("this page keeps no saves");
    Module.corvathSavesAnswer = Module.corvathSaves.download();
    return 1;
  } catch (error) {
    Module.corvathSavesAnswer = error.message;
    return 0;
  }
});

EM_JS(int, corvath_saves_answer_bytes, (), {
  return lengthBytesUTF8(Module.corvathSavesAnswer || "");
});

EM_JS(void, corvath_copy_saves_answer, (char* to, int size), {
  stringToUTF8(Module.corvathSavesAnswer || "", to, size);
});

EM_JS(void, corvath_choose_saves, (), {
  if (Module.corvathSaves) Module.corvathSaves.choose();
});

namespace engine::web {

namespace {

// A frame after the page was out of sight for a while counts as this long at most, so the game
// does not leap (time away is the game's calendar's business).
constexpr double MAX_FRAME_SECONDS = 0.25;
constexpr double STATUS_INTERVAL_MS = 250;

struct WebRun {
  WebSettings settings;
  std::unique_ptr<BrowserPage> page;
  std::unique_ptr<PersistentFolder> folder;
  Engine* engine = nullptr;
  gl::GlRenderDevice* device = nullptr;
  Callback<void()> beginFrame;
  double lastFrameMs = 0, lastStatusMs = -STATUS_INTERVAL_MS;
  int frames = 0;
  bool ended = false;  // after an import: the game in memory is no longer the saved one
};

void FitDevice(WebRun& run) {
  const Surface& surface = run.page->GetSurface();
  run.device->SetTargetSize(surface.pixelWidth, surface.pixelHeight);
  ApplyScreenSize(*run.engine, surface);
}

void Fail(const std::string& text) {
  ShowPageError(text);
  emscripten_cancel_main_loop();
}

void Start(WebRun& run) {
  if (std::string loadError = run.folder->LoadError(); !loadError.empty())
    emscripten_log(EM_LOG_WARN, "corvath: the saved data could not be read (%s); starting afresh", loadError.c_str());
  std::string error;
  run.engine = run.settings.makeEngine ? run.settings.makeEngine(error) : nullptr;
  if (!run.engine) return Fail(error.empty() ? "the game could not start" : error);
  auto owned = std::make_unique<gl::GlRenderDevice>(gl::GlRenderDevice::Def{.msaaSamples = run.settings.msaaSamples});
  run.device = owned.get();
  FitDevice(run);
  render::Graphics::SetDevice(std::move(owned));
  if (auto sound = WebAudioOutput::Open()) audio::Audio::SetDevice(std::move(sound));
  run.page->Attach(*run.engine);
  run.page->SetHiddenHook([&run] { run.folder->SyncNow(); });
  // The game plays on while the context is away; only drawing waits for it.
  run.page->SetContextHooks([&run] { run.device->ContextLost(); }, [&run] { run.device->ContextRestored(); });
  // Events arrive between frames; the axes follow the held keys at the start of each.
  run.beginFrame = [&run] { run.engine->GetInput().StepAxes(run.engine->GetTime().UnscaledDeltaTime()); };
  run.engine->OnBeginFrame().Subscribe(run.beginFrame);
  if (run.settings.onStart) run.settings.onStart();
  run.lastFrameMs = emscripten_get_now();
  if (run.settings.exportSaves && run.settings.importSaves) corvath_offer_saves(&run, run.settings.maxImportBytes);
  corvath_page_started();
}

// No more frames or events reach the engine; what it would write now would be stale.
void End(WebRun& run) {
  run.ended = true;
  run.page->Detach();
  emscripten_cancel_main_loop();
}

void Frame(void* arg) {
  WebRun& run = *static_cast<WebRun*>(arg);
  if (run.ended) return;
  if (!run.engine) {
    if (run.folder->Loaded()) Start(run);
    return;
  }
  const double now = emscripten_get_now();
  const double seconds = std::clamp((now - run.lastFrameMs) / 1000, 0.0, MAX_FRAME_SECONDS);
  run.lastFrameMs = now;
  if (run.page->Fit()) FitDevice(run);
  run.engine->Step(static_cast<float>(seconds));
  if (++run.frames == 1) corvath_first_frame_drawn();
  run.folder->Tick(now);
  if (run.settings.status && now - run.lastStatusMs >= STATUS_INTERVAL_MS) {
    run.lastStatusMs = now;
    corvath_publish_status(run.settings.status().c_str(), run.frames, static_cast<double>(run.device->FramesDrawn()),
                           run.device->IsContextLost() ? 1 : 0);
  }
}

}  // namespace

// Called by Module.corvathSaves between frames, with the run RunWeb started.
extern "C" EMSCRIPTEN_KEEPALIVE int corvath_web_export_saves(void* arg) {
  WebRun& run = *static_cast<WebRun*>(arg);
  if (run.ended) {
    corvath_saves_answer("the game has stopped");
    return 0;
  }
  Result<std::string> text = run.settings.exportSaves();
  corvath_saves_answer(text ? text->c_str() : text.Error().c_str());
  return text.Ok() ? 1 : 0;
}

extern "C" EMSCRIPTEN_KEEPALIVE int corvath_web_import_saves(void* arg, const char* bytes, int size) {
  WebRun& run = *static_cast<WebRun*>(arg);
  if (run.ended) {
    corvath_saves_answer("the game has stopped");
    return 0;
  }
  Result<int> imported = run.settings.importSaves(std::string_view(bytes, static_cast<std::size_t>(size)));
  if (!imported) {
    corvath_saves_answer(imported.Error().c_str());
    return 0;
  }
  End(run);
  corvath_saves_answer(("imported " + std::to_string(*imported) + " files").c_str());
  return 1;
}

extern "C" EMSCRIPTEN_KEEPALIVE void corvath_web_import_refused(void* arg, const char* reason) {
  WebRun& run = *static_cast<WebRun*>(arg);
  if (!run.ended && run.settings.importRefused) run.settings.importRefused(reason);
}

double PageOption(const char* name, double fallback) { return corvath_page_option(name, fallback); }

Result<std::string> DownloadSaves() {
  const bool ok = corvath_download_saves() != 0;
  std::string answer(static_cast<std::size_t>(corvath_saves_answer_bytes()) + 1, '\0');
  corvath_copy_saves_answer(answer.data(), static_cast<int>(answer.size()));
  answer.resize(answer.size() - 1);
  if (!ok) return Failure{answer};
  return answer;
}

void ChooseSavesToImport() { corvath_choose_saves(); }

void RunWeb(WebSettings settings) {
  auto run = std::make_unique<WebRun>(WebRun{.settings = std::move(settings)});
  WebSettings& chosen = run->settings;
  chosen.readableCanvas = PageOption("readableCanvas", chosen.readableCanvas ? 1 : 0) != 0;
  chosen.maxPixels = static_cast<long>(PageOption("maxPixels", static_cast<double>(chosen.maxPixels)));
  chosen.msaaSamples = static_cast<int>(PageOption("msaaSamples", chosen.msaaSamples));
  std::string error;
  run->page = BrowserPage::Open({.canvas = chosen.canvas, .readableCanvas = chosen.readableCanvas, .maxPixels = chosen.maxPixels},
                                error);
  if (!run->page) {
    ShowPageError(error);
    return;
  }
  run->folder = std::make_unique<PersistentFolder>(chosen.dataFolder);
  // The browser's loop keeps the run for the page's life; nothing ends it but closing the page.
  // (Leaving this function unwinds the stack without destructors and lets it be reused, so
  // nothing the loop uses may live on it.)
  emscripten_set_main_loop_arg(Frame, run.release(), 0, EM_TRUE);
}

}  // namespace engine::web
