#pragma once
// A label that shows a large number as a few digits and a magnitude suffix: "1.50 K", "12.3 M",
// "4.07 aa". Sits on an object with a text label and writes to it, in the words of the interface's
// language, and writes again when the language changes.

#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/text.h"

struct UnitTexts;

class TextWithFormat : public engine::Component {
 public:
  static constexpr int POSTFIX_COUNT = 57;
  static constexpr int DEFAULT_MAX_COUNT_NUMBERS = 3;

  struct Settings {
    int maxCountNumbers = DEFAULT_MAX_COUNT_NUMBERS;  // digits in total that a value of 1000 or more shows
    std::string prefix;                               // put before the number
  };

  TextWithFormat() = default;
  explicit TextWithFormat(Settings settings) : _maxCountNumbers(settings.maxCountNumbers), _prefix(std::move(settings.prefix)) {}

  // Suffix by number of thousands groups: "", "K", "M", "B", "T", "aa" … "zz", "AA" … "ZZ".
  static const std::array<std::string, POSTFIX_COUNT>& Postfix();

  // The short text of `value`, always ending in a blank and the suffix ("999 ", "1.00 K").
  // Whole-number texts longer than the suffix table (171 characters) show the first
  // `maxCountNumbers` digits as a power of ten, "1.00e171 ". More digits asked for than the
  // value has show the digits it has. No value the game computes is infinite or not a number; if
  // one were, it shows as the largest double of its sign ("1.79e308 "), or as 0.
  static std::string DoubleToStr(double value, int maxCountNumbers);
  // The same with a language's words for thousands to trillions: "1.50 тыс.".
  static std::string DoubleToStr(double value, int maxCountNumbers, const UnitTexts& units);

  // Shows prefix + the short text on this object's label; ignored when the object has none.
  void SetValue(double value);

  void OnDestroy() override;

 private:
  void OnChangeLanguage();

  // The last value shown, written again in the new language's words.
  double _value = 0;
  bool _shown = false;
  int _maxCountNumbers = DEFAULT_MAX_COUNT_NUMBERS;
  std::string _prefix;
  engine::Handle<engine::ui::Text> _txt;  // cached on first use
};
