/*
 * Keeps one overlay alive for the run and redraws its two labels on every tick. Awake claims the
 * shared instance and builds the labels, Start sets the target frame rate and registers with the
 * Updater, and the Updater then drives Tick, which smooths the frame time and calls Draw. Other
 * code switches the overlay through showFPS, which Draw reads each time.
 */
#include "framework/debug/fps_manager.h"

#include <cstdio>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/process_memory.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_root.h"
#include "framework/core/updater.h"

namespace org::vandrel::framework::debug {

namespace {

constexpr engine::Color RED{1, 0, 0, 1};
// Above every other root, the console's too.
constexpr int SORT_ORDER = 32000;

engine::ui::Text& MakeLabel(engine::GameObject& root, const char* name) {
  engine::GameObject& object = root.CreateChild(name);
  auto& rect = object.AddComponent<engine::ui::RectTransform>();
  rect.SetAnchors({0, 1}, {0, 1});
  rect.SetPivot({0, 1});
  auto& label = object.AddComponent<engine::ui::Text>();
  label.SetAlignment(engine::ui::TextAlignment::UPPER_LEFT);
  label.SetColor(RED);
  label.SetRichText(false);
  label.SetRaycastTarget(false);
  return label;
}

}  // namespace

engine::Handle<FPSManager> FPSManager::instance;

void FPSManager::Awake() {
  // A second copy destroys its object before it builds labels or touches the instance, so the
  // first overlay stays in place.
  if (FPSManager* live = instance.Get(); live && live != this) {
    Owner().Destroy();
    return;
  }
  instance = this;
  GetEngine().Scenes().DontDestroyOnLoad(Owner());
  auto& root = Owner().AddComponent<engine::ui::UiRoot>();
  root.SetSortOrder(SORT_ORDER);
  _frameLabel = &MakeLabel(Owner(), "FrameTime");
  _memoryLabel = &MakeLabel(Owner(), "Memory");
}

void FPSManager::Start() {
  // A copy that lost in Awake must not register, or it would tick beside the live one.
  if (instance.Get() != this) return;
  GetEngine().GetTime().SetTargetFrameRate(TARGET_FRAME_RATE);
  if (Updater* updater = Updater::Instance()) {
    updater->Add(this);
    _registered = true;
  }
}

void FPSManager::OnDestroy() {
  // Only what Start registered is removed; a rejected copy leaves the Updater alone.
  if (!_registered) return;
  if (Updater* updater = Updater::Instance()) updater->Remove(this);
}

void FPSManager::Tick() {
  // Each tick closes a tenth of the gap: from 0 with steady 16 ms frames it goes 1.6, 3.04 and so
  // on towards 16. While hidden the value stands still.
  if (showFPS) deltaTime += (GetTime().DeltaTime() - deltaTime) * SMOOTHING;
  Draw();
}

void FPSManager::Draw() {
  engine::ui::Text* frame = _frameLabel.Get();
  engine::ui::Text* memory = _memoryLabel.Get();
  if (!frame || !memory) return;
  // Only the label objects are switched off, so Tick still runs and notices when showFPS turns
  // true again.
  frame->Owner().SetActive(showFPS);
  memory->Owner().SetActive(showFPS);
  if (!showFPS) return;
  const engine::AppInfo& app = GetEngine().App();
  const float w = static_cast<float>(app.screenWidth);
  // The division is whole-number: a height of 720 gives font size 12 and line height 14. Tiny
  // screens that give 0 are raised to 1 below.
  const float fontSize = static_cast<float>(2 * app.screenHeight / 120);
  const float lineHeight = static_cast<float>(2 * app.screenHeight / 100);
  char text[96];
  const float fps = deltaTime > 0 ? 1 / deltaTime : 0;
  std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", deltaTime * 1000, fps);
  if (_frameText != text) _frameText = text;
  const engine::ProcessMemory used = engine::ReadProcessMemory();
  // A koef of zero or less falls back to 1, which shows plain bytes instead of dividing by zero.
  const double perMegabyte = koef > 0 ? static_cast<double>(koef) : 1;
  std::snprintf(text, sizeof text, "%.0f / %.0f MB", static_cast<double>(used.residentBytes) / perMegabyte,
                static_cast<double>(used.reservedBytes) / perMegabyte);
  if (_memoryText != text) _memoryText = text;
  float top = 5;
  for (engine::ui::Text* label : {frame, memory}) {
    label->SetFontSize(fontSize > 0 ? fontSize : 1);
    if (label->GetText() != (label == frame ? _frameText : _memoryText))
      label->SetText(label == frame ? _frameText : _memoryText);
    if (auto* rect = label->Owner().GetComponent<engine::ui::RectTransform>()) {
      rect->SetSizeDelta({w - 10, lineHeight > 0 ? lineHeight : 1});
      // The anchor is the top-left corner and y grows upwards, hence the minus: the lines sit at
      // -5 and -45.
      rect->SetAnchoredPosition({10, -top});
    }
    top += LINE_STEP;
  }
}

}  // namespace org::vandrel::framework::debug
