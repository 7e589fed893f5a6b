// The logger: silence without the console, the exact lines it writes, the exception path, the notes.

#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/tests/engine_fixture.h"
#include "framework/core/debug_console_views.h"
#include "framework/core/log.h"

namespace org::vandrel::framework {
namespace {

// Checks the logger through both of its outputs: the entries it keeps in Log::Logs() and the lines
// it sends to the engine's log stream, along with what it tells the console's two views. The
// fixture copies each stream line into lines, so a test can compare both results of one call.
// Log::Init looks for the console when it runs, so the console object has to exist first; one that
// is added later changes nothing. Init also writes the idea notes, which tests that count entries
// drop with Forget before they start.
struct ConsoleButton : test::IDebugRightButton {
  // Counted apart from exceptions: an uncaught exception leaves an ERROR entry in the log but
  // raises only the other counter.
  int logErrors = 0;
  int exceptionErrors = 0;
  void IncCountLogErrors() override { ++logErrors; }
  void IncCountExceptionErrors() override { ++exceptionErrors; }
};

// Counts refreshes, so a test can tell one refresh per entry from one per batch.
struct ConsoleList : test::IDebugScrollView {
  int refreshes = 0;
  void RefreshLogs() override { ++refreshes; }
};

// A stream line as the subscriber gets it, without its middle string argument. The defaulted
// equality lets whole vectors be compared, so an extra or missing line fails a test as well as a
// wrong one.
struct Line {
  std::string text;
  engine::LogType type;
  friend bool operator==(const Line&, const Line&) = default;
};

// The expected notes, compared index by index with what Init writes. Adding, dropping or moving a
// note in the logger needs the same change here, and a new number of notes also changes the
// refresh count of 19 below.
const std::vector<std::string> IDEA_NOTES = {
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

class LogTest : public engine::testing::EngineFixture {
 protected:
  LogTest() {
    // Subscribed in the constructor, before a test can call Init, so lines also catches what Init
    // itself writes.
    engine.Log().OnMessage().Subscribe([this](const std::string& text, const std::string&, engine::LogType type) {
      lines.push_back({text, type});
    });
  }

  // The console with its list view, then Init; forgets what Init wrote.
  void InitWithConsole() {
    // Both views are in place before Init looks for them.
    engine::GameObject& console = scene.CreateObject("Console");
    button = &console.AddComponent<ConsoleButton>();
    list = &console.AddComponent<ConsoleList>();
    Log::Init();
    Forget();
  }
  // Empties both outputs together. The button's counters keep running, so a test that needs the
  // count for one step takes a difference.
  void Forget() {
    Log::ClearLogs();
    lines.clear();
    // Null in tests without a list view, or once the view is destroyed. Reset last, so a refresh
    // caused by the clearing would not be counted.
    if (list) list->refreshes = 0;
  }
  // Needs at least one kept entry, as back() on an empty container is undefined.
  const std::string& LastKept() { return Log::Logs().back().Text; }

  std::vector<Line> lines;
  // The scene's objects own these components, so the pointers dangle once their object is
  // destroyed.
  ConsoleButton* button = nullptr;
  ConsoleList* list = nullptr;
};

TEST_F(LogTest, SilentWithoutTheConsole) {
  // Neither output is cleared before the checks below, so they cover this early call too.
  Log::D("Early.Call", "before Init");
  Log::Init();
  Log::D("Svc.Do", "debug");
  Log::E("Svc.Do", "error");
  Log::IDEA("idea");
  engine.Log().Exception("boom", "Thrower.Update");
  EXPECT_TRUE(Log::Logs().empty());
  EXPECT_EQ(lines, (std::vector<Line>{{"boom", engine::LogType::EXCEPTION}}));  // only the engine's own

  // A console that turns up after Init does not switch the logger on.
  scene.CreateObject("Console").AddComponent<ConsoleButton>();
  Log::D("Svc.Do", "debug");
  EXPECT_TRUE(Log::Logs().empty());
}

// Does its own setup, because InitWithConsole would throw away the very notes under test.
TEST_F(LogTest, InitWritesTheIdeaNotesInOrder) {
  Log::D("Early.Call", "before Init: not queued");
  engine::GameObject& console = scene.CreateObject("Console");
  console.AddComponent<ConsoleButton>();
  ConsoleList& view = console.AddComponent<ConsoleList>();
  Log::Init();

  // Asserted, not expected, since the loop indexes both containers. The exact size also shows that
  // the early call was dropped.
  ASSERT_EQ(Log::Logs().size(), IDEA_NOTES.size());
  ASSERT_EQ(lines.size(), IDEA_NOTES.size());
  for (std::size_t i = 0; i < IDEA_NOTES.size(); ++i) {
    EXPECT_EQ(Log::Logs()[i].Type, Log::LogType::IDEA);
    // Empty title: two spaces between the tag and the note.
    EXPECT_EQ(Log::Logs()[i].Text, "<color=#00ffffff><b>[IDEA]:</b>  " + IDEA_NOTES[i] + "</color>");
    // The stream form joins title and message with ": ", and an empty title leaves that separator
    // at the front.
    EXPECT_EQ(lines[i], (Line{": " + IDEA_NOTES[i], engine::LogType::LOG}));
  }
  EXPECT_EQ(view.refreshes, 19);
}

TEST_F(LogTest, EachLevelWritesItsLines) {
  InitWithConsole();
  using Write = void (*)();
  struct Case {
    // Lambdas without captures convert to this plain function pointer.
    Write write;
    Log::LogType type;
    const char* kept;
    // ERROR keeps its level in the engine's stream; the other four go out as LOG.
    engine::LogType engineType;
  };
  const Case cases[] = {
      {[] { Log::D("Svc.Do", "went on"); }, Log::LogType::DEBUG,
       "<color=#ffffffff><b>[DEBUG]:</b> Svc.Do went on</color>", engine::LogType::LOG},
      {[] { Log::E("Svc.Do", "went on"); }, Log::LogType::ERROR,
       "<color=#ff0000ff><b>[ERROR]:</b> Svc.Do went on</color>", engine::LogType::ERROR},
      {[] { Log::S("Svc.Do", "went on"); }, Log::LogType::SUCCESS,
       "<color=#00ff00ff><b>[SUCCESS]:</b> Svc.Do went on</color>", engine::LogType::LOG},
      {[] { Log::ENI("Svc.Do", "went on"); }, Log::LogType::NOT_IMPLEMENTED,
       "<color=#ffff00ff><b>[NO_IMP]:</b> Svc.Do went on</color>", engine::LogType::LOG},
      {[] { Log::T("Svc.Do", "went on"); }, Log::LogType::TEMP,
       "<color=#0000ffff><b>[TEMP]:</b> Svc.Do went on</color>", engine::LogType::LOG},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kept);
    Forget();
    // Forget leaves the button alone, so the rise is measured: 1 for the ERROR row, 0 for the
    // others.
    const int errorsBefore = button->logErrors;
    c.write();
    ASSERT_EQ(Log::Logs().size(), 1u);
    EXPECT_EQ(Log::Logs()[0].Type, c.type);
    EXPECT_EQ(LastKept(), c.kept);
    EXPECT_EQ(lines, (std::vector<Line>{{"Svc.Do: went on", c.engineType}}));
    EXPECT_EQ(button->logErrors - errorsBefore, c.type == Log::LogType::ERROR ? 1 : 0);
    EXPECT_EQ(list->refreshes, 1);
  }
  EXPECT_EQ(button->exceptionErrors, 0);

  // Values outside the enum fall back instead of failing: 6 gets the tag UNKNOWN, and -1 gets the
  // same white as DEBUG.
  EXPECT_STREQ(Log::TagOf(static_cast<Log::LogType>(6)), "UNKNOWN");
  EXPECT_STREQ(Log::ColorOf(static_cast<Log::LogType>(-1)), "#ffffffff");
}

TEST_F(LogTest, MessagesOfAnyKindBecomeText) {
  InitWithConsole();
  // Null counts as empty text, but the separators stay: a space in the kept entry, a colon and
  // space in the stream.
  Log::D("Title", nullptr);
  EXPECT_EQ(LastKept(), "<color=#ffffffff><b>[DEBUG]:</b> Title </color>");
  EXPECT_EQ(lines.back(), (Line{"Title: ", engine::LogType::LOG}));

  const char* missing = nullptr;
  const std::optional<int> none;
  const int* noNumber = nullptr;
  const int number = 7;
  struct Named {
    std::string ToString() const { return "named"; }
  };
  // The engine line that D("T", message) writes.
  auto written = [this](const auto& message) {
    // The stream calls its subscribers before D returns, so the last line is the one just written.
    Log::D("T", message);
    return lines.back().text;
  };
  struct Case {
    std::string written;
    const char* expected;
  };
  // The calls run while this array is built, and the loop compares the results afterwards. Null
  // pointers and empty optionals give no text; filled ones give their value, so &number reads 7
  // and not an address.
  const Case cases[] = {
      {written(missing), "T: "},
      {written(none), "T: "},
      {written(std::nullopt), "T: "},
      {written(noNumber), "T: "},
      {written(&number), "T: 7"},
      {written(std::optional<double>(2.5)), "T: 2.5"},
      {written(42), "T: 42"},
      {written(true), "T: true"},
      {written(std::string("text")), "T: text"},
      {written(Named{}), "T: named"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.written, c.expected);

  Log::D(missing, "no title");
  EXPECT_EQ(lines.back().text, ": no title");
  Log::E("Whole text in the title");
  EXPECT_EQ(lines.back().text, "Whole text in the title: ");
}

TEST_F(LogTest, UncaughtExceptionsBecomeErrorEntries) {
  InitWithConsole();
  // The exception's message becomes the title of the entry and its source becomes the message.
  engine.Log().Exception("boom", "Thrower.Update");
  ASSERT_EQ(Log::Logs().size(), 1u);
  EXPECT_EQ(Log::Logs()[0].Type, Log::LogType::ERROR);
  EXPECT_EQ(LastKept(), "<color=#ff0000ff><b>[ERROR]:</b> boom Thrower.Update</color>");
  // The logger's error line comes back through the stream as an error and is not taken again.
  EXPECT_EQ(lines, (std::vector<Line>{{"boom", engine::LogType::EXCEPTION}, {"boom: Thrower.Update", engine::LogType::ERROR}}));
  EXPECT_EQ(button->exceptionErrors, 1);
  EXPECT_EQ(button->logErrors, 0);

  // Other lines of the engine's stream are not the logger's business.
  engine.Log().Error("engine error");
  engine.Log().Warning("engine warning");
  engine.Log().Log("engine line");
  EXPECT_EQ(Log::Logs().size(), 1u);

  // A real failure in a component takes the same way.
  struct Thrower : engine::Component {
    void Update() override { throw std::runtime_error("update failed"); }
  };
  scene.CreateObject("Thrower").AddComponent<Thrower>();
  // The engine catches what Update throws and reports it on its stream, so the frame ends
  // normally.
  Frame();
  ASSERT_EQ(Log::Logs().size(), 2u);
  // rfind with position 0 tests for a prefix. The source text after it is left open.
  EXPECT_EQ(Log::Logs()[1].Text.rfind("<color=#ff0000ff><b>[ERROR]:</b> update failed ", 0), 0u) << Log::Logs()[1].Text;
  EXPECT_EQ(button->exceptionErrors, 2);
}

TEST_F(LogTest, TheConsoleGoneMeansSilence) {
  engine::GameObject& console = scene.CreateObject("Console");
  button = &console.AddComponent<ConsoleButton>();
  // On an object of its own, so the list can go while the button stays.
  engine::GameObject& listObject = scene.CreateObject("List");
  list = &listObject.AddComponent<ConsoleList>();
  Log::Init();
  Forget();

  // Without the list view, entries are still written; only the refresh is skipped.
  listObject.Destroy();
  Frame();
  // Forget writes through list whenever it is not null, and the component is gone.
  list = nullptr;
  Log::E("Svc.Do", "no list");
  EXPECT_EQ(Log::Logs().size(), 1u);
  EXPECT_EQ(button->logErrors, 1);

  console.Destroy();
  Frame();
  Forget();
  Log::E("Svc.Do", "no console");
  // Without the button both ways in are closed, the direct call and the exception path; what
  // remains is the engine's own line.
  engine.Log().Exception("boom", "Thrower.Update");
  EXPECT_TRUE(Log::Logs().empty());
  EXPECT_EQ(lines, (std::vector<Line>{{"boom", engine::LogType::EXCEPTION}}));
}

}  // namespace
}  // namespace org::vandrel::framework
