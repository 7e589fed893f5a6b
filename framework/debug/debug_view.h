#pragma once
// The console's sliding panel. It fills the screen's area but lies to the left of it, closed, with
// only its handle (a child sticking out past its right edge) showing; a drag that starts on the
// handle (or within DRAG_EDGE units left of the panel's right edge) moves it, and letting go slides
// it open when the last move went right, closed otherwise. Its content (`mainView`) is hidden
// while closed. The log area and the tool area lie side by side on a wide screen, stacked on a
// tall one. It also runs the uptime clock, from the engine's real time, so a paused game's clock
// goes on.

#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/core/tick.h"

namespace org::vandrel::framework::test {

class DebugView final : public engine::ui::PointerHandler, public ITick {
 public:
  static constexpr float DRAG_EDGE = 20;
  static constexpr float SLIDE_SECONDS = 0.2f;
  static constexpr float CLOSE_AFTER_LAYOUT = 0.1f;
  static constexpr float CLOCK_START = 1.0f;

  struct Def {
    engine::GameObject* mainView = nullptr;
    engine::ui::RectTransform* rtLogs = nullptr;
    engine::ui::RectTransform* rtButtons = nullptr;
    engine::ui::Text* timeText = nullptr;
  };

  explicit DebugView(Def def)
      : _mainView(def.mainView), _rtLogs(def.rtLogs), _rtButtons(def.rtButtons), _timeText(def.timeText) {}

  engine::ui::PointerEventMask HandledEvents() const override {
    using Type = engine::ui::PointerEventType;
    return engine::ui::PointerEventMask(Type::DOWN, Type::UP, Type::BEGIN_DRAG, Type::DRAG, Type::END_DRAG);
  }

  // The panel's left edge in UI units: -width closed, 0 open.
  float Position() const;
  bool IsOpen() const { return Position() >= 0; }
  bool IsMoving() const { return _isMoving; }
  int TimeSeconds() const { return _timeSeconds; }

  // Clamped to -width..0.
  void SetPosition(float x);
  // Slides there over SLIDE_SECONDS of unscaled time.
  void ToPosition(float x);

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Tick() override;

  void OnPointerDown(const engine::ui::PointerEventData& data) override;
  void OnDrag(const engine::ui::PointerEventData& data) override;
  void OnPointerUp(const engine::ui::PointerEventData& data) override;

 private:
  float Width() const;
  // A screen point's x in the area's units, from its left edge.
  float AreaX(engine::Vector2 pixels) const;
  void LayOut();
  void SetMainViewShown(bool shown);
  void CloseAfterLayout() { ToPosition(-Width()); }
  void StartClock();

  engine::Handle<engine::GameObject> _mainView;
  engine::Handle<engine::ui::RectTransform> _rtLogs;
  engine::Handle<engine::ui::RectTransform> _rtButtons;
  engine::Handle<engine::ui::Text> _timeText;
  engine::Handle<engine::ui::RectTransform> _rt;
  bool _isMoving = false;
  int _timeSeconds = 0;

  engine::Vector2 _laidOutFor{-1, -1};
  engine::RoutineId _slide{};
  bool _sliding = false;
  float _dragStartPosition = 0;
  float _dragStartX = 0;
  float _lastMoveX = 0;
  bool _clockRunning = false;
  double _clockStart = 0;
};

}  // namespace org::vandrel::framework::test
