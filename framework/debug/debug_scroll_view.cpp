#include "framework/debug/debug_scroll_view.h"

#include <algorithm>
#include <cmath>

#include "framework/core/updater.h"

namespace org::vandrel::framework::test {

namespace {

// Glyphs the line shows: code points outside its markup tags.
std::size_t VisibleLength(const std::string& text) {
  std::size_t count = 0;
  bool inTag = false;
  for (const char c : text) {
    if (c == '<') inTag = true;
    else if (c == '>') inTag = false;
    else if (!inTag && (static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  }
  return count;
}

// Rows the label needs for `text` at `fontSize` in `width`; an estimate on the generous side, which
// costs only blank space above the oldest line, since the label keeps its lines at the bottom.
float EstimatedRows(const std::string& text, float fontSize, float width) {
  const float perRow = std::max(1.0f, width / (fontSize * 0.5f));
  float rows = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (end > start) rows += std::ceil(static_cast<float>(VisibleLength(text.substr(start, end - start))) / perRow);
    start = end + 1;
  }
  return rows;
}

}  // namespace

DebugScrollView::DebugScrollView(Def def)
    : _debugText(def.debugText),
      _scrollRect(def.scrollRect),
      _showTypes{Log::LogType::DEBUG, Log::LogType::ERROR, Log::LogType::SUCCESS, Log::LogType::NOT_IMPLEMENTED,
                 Log::LogType::IDEA} {}

void DebugScrollView::OnEnable() {
  if (_stale) RefreshLogs();
}

void DebugScrollView::OnDestroy() {
  if (Updater* updater = Updater::Instance()) updater->RemoveDelayedCall(engine::Action::Bind(this, &DebugScrollView::FitContent));
}

void DebugScrollView::RefreshLogs() {
  engine::ui::Text* label = _debugText.Get();
  if (!label) return;
  // Nobody sees a closed console: joining the lines waits until it opens.
  if (!IsActiveAndEnabled()) {
    _stale = true;
    return;
  }
  _stale = false;
  const std::vector<LogData>& logs = Log::Logs();
  std::size_t first = logs.size();
  int shown = 0;
  while (first > 0 && shown < MAX_LOGS_COUNT) {
    --first;
    if (GetEnabledType(logs[first].Type)) ++shown;
  }
  std::string text;
  for (std::size_t i = first; i < logs.size(); ++i) {
    if (!GetEnabledType(logs[i].Type)) continue;
    text += logs[i].Text;
    text += '\n';
  }
  label->SetText(std::move(text));
  if (Updater* updater = Updater::Instance()) {
    // One resize after the last of a burst of entries does what one after each would.
    const engine::Action fit = engine::Action::Bind(this, &DebugScrollView::FitContent);
    updater->RemoveDelayedCall(fit);
    updater->AddDelayedCall(RESIZE_DELAY, fit, true);
  }
}

void DebugScrollView::FitContent() {
  engine::ui::ScrollView* scroll = _scrollRect.Get();
  engine::ui::Text* label = _debugText.Get();
  if (!scroll || !label) return;
  engine::ui::RectTransform* content = scroll->Content();
  engine::ui::RectTransform* viewport = scroll->Viewport();
  if (!content || !viewport) return;
  const float width = content->Size().x;
  const float rows = EstimatedRows(label->GetText(), label->FontSize(), width);
  const float height = std::max(viewport->Size().y, rows * label->FontSize() * 1.25f + label->FontSize());
  content->SetSize({width, height});
  scroll->SetNormalizedPosition({0, 0});
}

void DebugScrollView::ClearText() {
  Log::ClearLogs();
  RefreshLogs();
}

void DebugScrollView::ChangeEnabledType(Log::LogType type, bool enabled) {
  const auto found = std::find(_showTypes.begin(), _showTypes.end(), type);
  if (enabled && found == _showTypes.end()) _showTypes.push_back(type);
  if (!enabled && found != _showTypes.end()) _showTypes.erase(found);
  RefreshLogs();
}

bool DebugScrollView::GetEnabledType(Log::LogType type) const {
  return std::find(_showTypes.begin(), _showTypes.end(), type) != _showTypes.end();
}

}  // namespace org::vandrel::framework::test
