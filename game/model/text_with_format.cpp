/*
 * Turns a number into a short text and keeps a label showing it. The value is first written out as
 * a whole number, and the length of that text picks both the suffix and how many digits stand
 * before the point. SetValue finds the label, subscribes to language changes on the first number
 * shown and remembers the value, so that a change can run it again. OnDestroy ends that
 * subscription.
 */
#include "game/model/text_with_format.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/run_singleton.h"
#include "framework/localization/service_localization.h"
#include "game/model/string_extensions.h"
#include "game/model/unit_texts.h"

namespace {

using org::vandrel::framework::services::ServiceLocalization;

// First digit, then up to `maxCountNumbers` − 1 more after a point, then "e" and the power of ten.
std::string PowerOfTenText(const std::string& fixed, int maxCountNumbers) {
  // The sign is set aside so that the exponent counts digits only: 172 digits give "e171". Further
  // digits are cut, not rounded.
  const bool negative = fixed[0] == '-';
  const std::string digits = negative ? fixed.substr(1) : fixed;
  std::string text = (negative ? "-" : "") + digits.substr(0, 1);
  if (maxCountNumbers > 1) text += "." + digits.substr(1, maxCountNumbers - 1);
  return text + "e" + std::to_string(digits.size() - 1) + " ";
}

}  // namespace

const std::array<std::string, TextWithFormat::POSTFIX_COUNT>& TextWithFormat::Postfix() {
  static const std::array<std::string, POSTFIX_COUNT> postfix = [] {
    std::array<std::string, POSTFIX_COUNT> table{"", "K", "M", "B", "T"};
    for (int letter = 0; letter < 26; ++letter) {
      // Lower-case pairs fill 5 to 30 and upper-case pairs 31 to 56, exactly the 57 entries.
      table[5 + letter] = std::string(2, static_cast<char>('a' + letter));
      table[31 + letter] = std::string(2, static_cast<char>('A' + letter));
    }
    return table;
  }();
  return postfix;
}

std::string TextWithFormat::DoubleToStr(double value, int maxCountNumbers) {
  return DoubleToStr(value, maxCountNumbers, UnitTexts::English());
}

std::string TextWithFormat::DoubleToStr(double value, int maxCountNumbers, const UnitTexts& units) {
  if (std::isnan(value)) value = 0;
  value = std::clamp(value, -std::numeric_limits<double>::max(), std::numeric_limits<double>::max());
  const std::string fixed = StringExtensions::FormatFixed(value, 0);
  const int length = static_cast<int>(fixed.size());
  int head = length;
  int suffix = 0;
  if (length > 3) {
    // "12345" has length 5: head is 1 % 3 + 1 = 2 and suffix 1 / 3 + 1 = 1, giving "12.3 K" with
    // three digits.
    head = (length - 4) % 3 + 1;
    suffix = (length - 4) / 3 + 1;
  }
  if (suffix >= POSTFIX_COUNT) return PowerOfTenText(fixed, maxCountNumbers);
  std::string text = fixed.substr(0, head);
  if (value >= 1000 && maxCountNumbers - head > 0) text += "." + fixed.substr(head, maxCountNumbers - head);
  text += ' ';
  text += suffix >= 1 && suffix <= UnitTexts::WORD_MAGNITUDES ? units.magnitudes[suffix - 1] : Postfix()[suffix];
  return text;
}

void TextWithFormat::SetValue(double value) {
  if (!_txt) _txt = Owner().GetComponent<engine::ui::Text>();
  // Returns before the value is stored, so a number set without a label is not shown later.
  if (!_txt) return;
  // Only labels that show a number listen, from their first one on.
  if (!_shown) {
    ServiceLocalization::Instance().OnChangeLanguage().Subscribe(
        engine::Action::Bind(this, &TextWithFormat::OnChangeLanguage));
  }
  _value = value;
  _shown = true;
  _txt->SetText(_prefix + DoubleToStr(value, _maxCountNumbers, UnitTexts::Current()));
}

void TextWithFormat::OnChangeLanguage() { SetValue(_value); }

void TextWithFormat::OnDestroy() {
  // At shutdown the service may be gone before the scenes.
  ServiceLocalization* service = engine::RunSingleton<ServiceLocalization>::Existing();
  // Bind with the same object and method identifies the subscription made in SetValue.
  if (_shown && service)
    service->OnChangeLanguage().Unsubscribe(engine::Action::Bind(this, &TextWithFormat::OnChangeLanguage));
}
