// Number and duration texts in each language's own words: the shipped language files, words a
// file lacks, and a label that writes its number again when the language changes.

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "framework/localization/localizations_data.h"
#include "framework/localization/service_localization.h"
#include "game/model/string_extensions.h"
#include "game/model/tests/log_capture.h"
#include "game/model/text_with_format.h"
#include "game/model/unit_texts.h"

namespace {

using org::vandrel::framework::models::LanguageId;
using org::vandrel::framework::models::LocalizationsData;
using org::vandrel::framework::services::ServiceLocalization;

class UnitTextsTest : public game_model_testing::LogCaptureFixture {
 protected:
  // The shipped language files, in English.
  static void LoadShippedTexts(engine::Engine& engine) {
    engine::Result<LocalizationsData> texts = LocalizationsData::Load(engine.GetAssets(), engine.Log());
    if (!texts) throw std::runtime_error(texts.Error());
    ServiceLocalization::Instance().Init(std::make_shared<const LocalizationsData>(std::move(*texts)));
  }
};

struct LanguageCase {
  LanguageId language;
  double value;
  const char* number;
  int minutes;
  const char* duration;
};

TEST_F(UnitTextsTest, EachShippedLanguageWritesItsOwnWordsInTheSameFormat) {
  // Before the service has its texts the words are English.
  EXPECT_EQ(TextWithFormat::DoubleToStr(1500, 3, UnitTexts::Current()), "1.50 K");
  LoadShippedTexts(engine);
  const LanguageCase cases[] = {
      {LanguageId::English, 2.5e9, "2.50 B", 1505, "1d 1h 5m"},
      {LanguageId::Russian, 999, "999 ", 0, ""},
      {LanguageId::Russian, 1500, "1.50 тыс.", 5, "5м"},
      {LanguageId::Russian, 999.5, "1 тыс.", 60, "1ч 0м"},
      {LanguageId::Russian, 2.5e9, "2.50 млрд", 1505, "1д 1ч 5м"},
      {LanguageId::Russian, 123e12, "123 трлн", 90, "1ч 30м"},
      // The letter pairs past trillions are the same in every language.
      {LanguageId::Russian, 1e15, "1.00 aa", 1440, "1д 0ч 0м"},
      {LanguageId::German, 12345, "12.3 Tsd.", 5, "5min"},
      {LanguageId::German, 1234567, "1.23 Mio.", 1505, "1T 1h 5min"},
      {LanguageId::German, 1e9, "1.00 Mrd.", 90, "1h 30min"},
      {LanguageId::German, 1e12, "1.00 Bio.", 1440, "1T 0h 0min"},
      {LanguageId::Spanish, 1e9, "1.00 mil M", 1505, "1d 1h 5min"},
  };
  for (const LanguageCase& c : cases) {
    ServiceLocalization::Instance().ChangeLanguage(c.language);
    const UnitTexts& units = UnitTexts::Current();
    EXPECT_EQ(TextWithFormat::DoubleToStr(c.value, 3, units), c.number) << c.value;
    EXPECT_EQ(StringExtensions::MinutesToText(c.minutes, units), c.duration) << c.minutes;
  }
  // Every shipped file has every word: a missing one would have been logged.
  EXPECT_EQ(errors, std::vector<std::string>{});
}

TEST_F(UnitTextsTest, AWordTheFileLacksStaysEnglish) {
  const std::map<std::string, std::string> file{
      {"number_millions", "Mio."}, {"duration_days", ""}, {"duration_hours", "Std"}};
  // As the service answers: the text, or the key itself when there is none.
  const UnitTexts units = UnitTexts::FromTexts([&](const std::string& key) {
    const auto found = file.find(key);
    return found == file.end() ? key : found->second;
  });
  EXPECT_EQ(TextWithFormat::DoubleToStr(2e6, 3, units), "2.00 Mio.");
  EXPECT_EQ(TextWithFormat::DoubleToStr(2e3, 3, units), "2.00 K");
  EXPECT_EQ(StringExtensions::MinutesToText(1505, units), "1d 1Std 5m");
}

TEST_F(UnitTextsTest, ALabelWritesItsLastNumberAgainInTheNewLanguage) {
  LoadShippedTexts(engine);
  engine::GameObject& object = scene.CreateObject("Coins");
  auto& label = object.AddComponent<engine::ui::Text>();
  auto& coins = object.AddComponent<TextWithFormat>(TextWithFormat::Settings{.prefix = "+"});
  auto& unused = scene.CreateObject("Unused").AddComponent<engine::ui::Text>();
  unused.Owner().AddComponent<TextWithFormat>();
  unused.SetText("kept");

  coins.SetValue(2500);
  EXPECT_EQ(label.GetText(), "+2.50 K");
  ServiceLocalization::Instance().ChangeLanguage(LanguageId::Russian);
  EXPECT_EQ(label.GetText(), "+2.50 тыс.");
  coins.SetValue(3e6);
  EXPECT_EQ(label.GetText(), "+3.00 млн");
  // A label that never showed a number keeps its text.
  EXPECT_EQ(unused.GetText(), "kept");

  // One that is gone hears nothing more.
  object.Destroy();
  Frame(0.1f);
  ServiceLocalization::Instance().ChangeLanguage(LanguageId::English);
  EXPECT_EQ(errors, std::vector<std::string>{});
}

}  // namespace
