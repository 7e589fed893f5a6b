/*
 * Sends log entries to the engine's log stream and keeps a coloured copy for the debug console.
 * Init() looks up the console's two views and subscribes to the stream; from then on entries pass
 * the IsWriting() test and reach LogText(), which formats, sends, counts and stores them. Uncaught
 * exceptions come back from the stream through CallbackException() and join at LogText(). The
 * shared state is one LogState per engine run, and without it or a live button nothing is written.
 */
#include "framework/core/log.h"

#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/core/run_singleton.h"
#include "framework/core/debug_console_views.h"

namespace org::vandrel::framework {

namespace {

// What the logger keeps for the running engine's run; made by Init().
struct LogState {
  engine::Handle<test::IDebugScrollView> debugScrollView;
  engine::Handle<test::IDebugRightButton> debugRightButton;
  std::vector<LogData> logs;
};

// Null before Init() and whenever no engine runs: the logger is then silent.
LogState* Bound() { return engine::Engine::HasCurrent() ? engine::RunSingleton<LogState>::Existing() : nullptr; }

// Notes the framework's developers keep for themselves; written at every start of a debug build.
constexpr const char* IDEA_NOTES[] = {
    "оценить игру",
    "настройки звука и вибрации, privacy",
    "кнопка с покупкой и состояниями и редактором",
    "вылетающий и исчезающий текст",
    "анимированный текстовый счетчик",
    "3д звук с расстоянием",
    "параллакс эффект",
    "джойстики управления, кнопки и т.д.",
    "контроллер времени, таймеры и т.д.",
    "дэйли бонус",
    "ресайз камеры по ширине или высоте",
    "камера слежения 2д с границами",
    "камера слежения 3д",
    "ячейки в таблице",
    "badge индикатор",
    "класс кручения объекта, мигания",
    "safe area для баннера",
    "локальные пуш нотификации",
    "преобразователи времени, дат и т.д. в строки",
};

}  // namespace

const std::vector<LogData>& Log::Logs() {
  // Logs() returns a reference, so the empty answer needs an object that outlives the call.
  static const std::vector<LogData> none;
  const LogState* state = Bound();
  return state ? state->logs : none;
}

void Log::ClearLogs() {
  if (LogState* state = Bound()) state->logs.clear();
}

const char* Log::TagOf(LogType type) {
  switch (type) {
    case LogType::DEBUG: return "DEBUG";
    case LogType::ERROR: return "ERROR";
    case LogType::SUCCESS: return "SUCCESS";
    case LogType::NOT_IMPLEMENTED: return "NO_IMP";
    case LogType::IDEA: return "IDEA";
    case LogType::TEMP: return "TEMP";
  }
  return "UNKNOWN";
}

const char* Log::ColorOf(LogType type) {
  switch (type) {
    case LogType::DEBUG: return "#ffffffff";
    case LogType::ERROR: return "#ff0000ff";
    case LogType::SUCCESS: return "#00ff00ff";
    case LogType::NOT_IMPLEMENTED: return "#ffff00ff";
    case LogType::IDEA: return "#00ffffff";
    case LogType::TEMP: return "#0000ffff";
  }
  // Reached only by a value cast from outside the enumeration.
  return "#ffffffff";
}

void Log::Init() {
  if (!engine::Engine::HasCurrent()) return;
  engine::Engine& engine = engine::Engine::Current();
  LogState& state = engine::RunSingleton<LogState>::Instance();
  state.debugScrollView = engine.FindObjectOfType<test::IDebugScrollView>();
  // Finding no button is not an error: the handle stays empty and LogText() drops what it is
  // given, including the notes below.
  state.debugRightButton = engine.FindObjectOfType<test::IDebugRightButton>();
  engine.Log().OnMessage().Subscribe(&Log::CallbackException);
  for (const char* note : IDEA_NOTES) IDEA(note);
}

void Log::CallbackException(const std::string& title, const std::string& description, engine::LogType type) {
  // The logger's own error lines come back here as errors, not exceptions, so nothing loops.
  if (type != engine::LogType::EXCEPTION) return;
  // Passing true keeps the exception out of the log error count; it is counted separately below.
  LogText(LogType::ERROR, title, description, true);
  LogState* state = Bound();
  if (!state) return;
  if (test::IDebugRightButton* button = state->debugRightButton.Get()) button->IncCountExceptionErrors();
}

bool Log::IsWriting() {
  const LogState* state = Bound();
  return state && state->debugRightButton;
}

void Log::LogText(LogType type, const std::string& title, const std::string& message, bool ignoreRightButton) {
  LogState* state = Bound();
  test::IDebugRightButton* button = state ? state->debugRightButton.Get() : nullptr;
  if (!button) return;
  // For a DEBUG entry with title "A.B" and message "go", `kept` is
  // "<color=#ffffffff><b>[DEBUG]:</b> A.B go</color>" and `plain` is "A.B: go".
  std::string kept = std::string("<color=") + ColorOf(type) + "><b>[" + TagOf(type) + "]:</b> " + title + " " + message + "</color>";
  std::string plain = title + ": " + message;
  // The button's engine is the one running: its log is "the engine's log".
  engine::LogStream& stream = button->GetEngine().Log();
  if (type == LogType::ERROR) {
    stream.Error(plain);
    if (!ignoreRightButton) button->IncCountLogErrors();
  } else {
    stream.Log(plain);
  }
  // Stored before the refresh, so the view already finds the new entry in Logs().
  state->logs.emplace_back(type, std::move(kept));
  if (test::IDebugScrollView* view = state->debugScrollView.Get()) view->RefreshLogs();
}

}  // namespace org::vandrel::framework
