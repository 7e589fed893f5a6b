#pragma once
// A run with the debug console as start-up makes it: the dispatcher, an event system for pointer
// input, the console from its template and the logger bound to it (its idea notes dropped). The
// screen is the engine's default 1280 × 720, so the panel lies side by side.

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/tests/engine_fixture.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/log.h"
#include "framework/core/updater.h"
#include "framework/debug/debug_console_template.h"
#include "framework/debug/debug_view.h"

namespace org::vandrel::framework::debug::testing {

class ConsoleFixture : public engine::testing::EngineFixture {
 protected:
  explicit ConsoleFixture(DebugConsoleContent content = {}) {
    scene.CreateObject("Updater").AddComponent<Updater>();
    scene.CreateObject("EventSystem").AddComponent<engine::ui::EventSystem>();
    RegisterDebugConsoleTemplate(engine.GetTemplates(), std::move(content));
    console = engine.GetTemplates().Instantiate(DEBUG_CONSOLE_TEMPLATE);
    Log::Init();
    Log::ClearLogs();
    Frame();
    Settle();  // past the close that follows the first layout
  }

  engine::GameObject& Part(const char* path) const { return *console->Find(path); }
  test::DebugView& View() const { return *Part(DEBUG_PANEL).GetComponent<test::DebugView>(); }
  engine::Vector2 CentreOf(const char* path) const {
    return Part(path).GetComponent<engine::ui::RectTransform>()->ScreenRect().Center();
  }

  void Pointer(engine::PointerPhase phase, engine::Vector2 at) {
    engine.GetInput().PushPointer({.phase = phase, .position = at, .pointerId = 0});
    Frame();
  }
  // A finger that goes down at `from`, moves to `to` in `steps` frames and lifts there.
  void Swipe(engine::Vector2 from, engine::Vector2 to, int steps = 8) {
    Pointer(engine::PointerPhase::DOWN, from);
    for (int i = 1; i <= steps; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(steps);
      Pointer(engine::PointerPhase::MOVE, {engine::Lerp(from.x, to.x, t), engine::Lerp(from.y, to.y, t)});
    }
    Pointer(engine::PointerPhase::UP, to);
  }
  // Long enough for any slide to end.
  void Settle() {
    for (int i = 0; i < 30; ++i) Frame();
  }
  void Open() {
    View().ToPosition(0);
    Settle();
  }

  // The list's label, one kept line an entry.
  std::vector<std::string> ShownLines() const {
    std::vector<std::string> lines;
    const std::string& text = Part(DEBUG_LOG_TEXT).GetComponent<engine::ui::Text>()->GetText();
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
      lines.push_back(text.substr(start, end - start));
    return lines;
  }

  engine::GameObject* console = nullptr;
};

}  // namespace org::vandrel::framework::debug::testing
