// The localization service: which language Init picks (this run's, the stored, the device's, the
// default), what is stored and when, switching and cycling, lookups and their errors, and the list
// as loaded from the assets with a broken or missing text file.

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>

#include "engine/core/assets.h"
#include "engine/core/key_value_store.h"
#include "framework/localization/tests/localization_fixture.h"
#include "framework/localization/text_file.h"

namespace org::vandrel::framework::services {
namespace {

using models::LanguageId;

// Init is left to each test, because the stored, device and run languages have to be in place
// before it.
class ServiceLocalizationTest : public testing::LocalizationFixture {};

TEST_F(ServiceLocalizationTest, InitPicksThisRunsThenTheStoredThenTheDevicesLanguageElseTheDefault) {
  // An empty `stored` means the store has no such key at all, and an empty `run` means no choice
  // for this run. `shown` is the expected text of "collect", which proves that the texts were
  // loaded and not just the language set.
  struct Case {
    const char* name;
    std::optional<std::string> stored;
    std::string device;
    std::optional<LanguageId> run;
    LanguageId expected;
    const char* shown;
  };
  // In the fourth case "german" does not match by case, and the result is the default, English,
  // not the device's Russian: a stored name that is not recognised does not fall through to the
  // device's language.
  const std::vector<Case> cases{
      {"stored", "German", "Russian", std::nullopt, LanguageId::German, "Einsammeln"},
      {"device", std::nullopt, "Russian", std::nullopt, LanguageId::Russian, "Забрать"},
      {"device not listed", std::nullopt, "French", std::nullopt, LanguageId::English, "Collect"},
      {"stored in other case", "german", "Russian", std::nullopt, LanguageId::English, "Collect"},
      {"this run", "German", "English", LanguageId::Russian, LanguageId::Russian, "Забрать"},
  };
  engine::KeyValueStore& store = engine.Store();
  // The cases share one service and one store, so each round sets or clears all three sources;
  // otherwise a choice would leak into the next case.
  for (const Case& c : cases) {
    store.DeleteKey(ServiceLocalization::CURRENT_LANGUAGE_KEY);
    if (c.stored) store.SetString(ServiceLocalization::CURRENT_LANGUAGE_KEY, *c.stored);
    engine.App().systemLanguage = c.device;
    Service().SetRunLanguage(c.run);
    Service().Init(ThreeLanguages());
    EXPECT_EQ(Service().CurrentLanguage(), c.expected) << c.name;
    EXPECT_EQ(Service().GetStrById("collect"), c.shown) << c.name;
    // Choosing at start stores nothing.
    EXPECT_EQ(store.HasKey(ServiceLocalization::CURRENT_LANGUAGE_KEY), c.stored.has_value()) << c.name;
    EXPECT_EQ(store.GetString(ServiceLocalization::CURRENT_LANGUAGE_KEY), c.stored.value_or("")) << c.name;
  }
}

TEST_F(ServiceLocalizationTest, NextLanguageCyclesThroughTheListStoringEachAndTellingListeners) {
  // French is not on the list, so Init starts from the default, English, and the cycle has a known
  // first step.
  engine.App().systemLanguage = "French";
  Service().Init(ThreeLanguages());
  int told = 0;
  Service().OnChangeLanguage().Subscribe([&] { ++told; });
  std::vector<std::string> seen;
  // Four steps over three entries go past the end once: from English to German, Russian, back to
  // English and on to German.
  for (int i = 0; i < 4; ++i) {
    Service().ChangeNextLanguage();
    seen.push_back(engine.Store().GetString(ServiceLocalization::CURRENT_LANGUAGE_KEY));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"German", "Russian", "English", "German"}));
  EXPECT_EQ(told, 4);
  EXPECT_EQ(Service().GetStrById("collect"), "Einsammeln");
}

TEST_F(ServiceLocalizationTest, AnUnlistedLanguageFallsBackToTheDefaultOnceAndOnlyOnce) {
  Service().Init(ThreeLanguages());
  // The change still goes through, but to the default, and it is the default's name that is
  // stored, not the requested one.
  Service().ChangeLanguage(LanguageId::French);
  EXPECT_EQ(Service().CurrentLanguage(), LanguageId::English);
  EXPECT_EQ(engine.Store().GetString(ServiceLocalization::CURRENT_LANGUAGE_KEY), "English");
  EXPECT_EQ(Errors(), std::vector<std::string>{"ServiceLocalization.ChangeLanguage no language data for id 'French'"});

  // A list without its default: the fallback fails too, and stops there.
  Service().Init(List({Language(LanguageId::German, "a___b")}, LanguageId::Spanish));
  // Drops the error of the first half, so that the next check sees only what the coming change
  // logs.
  Log::ClearLogs();
  Service().ChangeLanguage(LanguageId::French);
  // One error is for the requested language and one for the default tried in its place; a third
  // would mean the fallback had been tried again.
  EXPECT_EQ(Errors(), (std::vector<std::string>{"ServiceLocalization.ChangeLanguage no language data for id 'French'",
                                                "ServiceLocalization.ChangeLanguage no language data for id 'Spanish'"}));
  EXPECT_EQ(Service().CurrentLanguage(), LanguageId::English);
}

TEST_F(ServiceLocalizationTest, LookupsReturnTheKeyWhenThereIsNoText) {
  EXPECT_EQ(Service().GetStrById("collect"), "collect");  // before Init: silently
  // Init with null logs its single error, and the lookup after it stays as silent as the one
  // before any Init.
  Service().Init(nullptr);
  EXPECT_EQ(Service().GetStrById("collect"), "collect");
  EXPECT_FALSE(Service().IsInit());
  EXPECT_EQ(Errors(), std::vector<std::string>{"ServiceLocalization.Init data is null"});

  Log::ClearLogs();
  Service().Init(ThreeLanguages());
  // An unknown key and an empty one both come back unchanged, but each logs its own message.
  EXPECT_EQ(Service().GetStrById("nowhere"), "nowhere");
  EXPECT_EQ(Service().GetStrById(""), "");
  EXPECT_EQ(Errors(), (std::vector<std::string>{
                          "ServiceLocalization.GetStrById not find str for id 'nowhere' for language 'English'",
                          "ServiceLocalization.GetStrById id is null or empty"}));
}

TEST_F(ServiceLocalizationTest, BadLinesAndMissingFilesAreReportedAndTheGameGoesOn) {
  // Swedish is on neither list of this test, so the first Init falls to English, and the last one
  // has nothing to load.
  engine.App().systemLanguage = "Swedish";
  // The second "a" is a duplicate and "b" has no text, so only "one" is kept. The German entry has
  // a path but a null File, which the change below runs into.
  Service().Init(List({Language(LanguageId::English, "a___one\r\na___two\r\nb___\r\n"),
                       {.Id = LanguageId::German, .FilePath = "German.txt"}}));
  EXPECT_EQ(Service().GetStrById("a"), "one");
  EXPECT_EQ(Errors(), (std::vector<std::string>{"ServiceLocalization.InitMap Duplicate key 'a'",
                                                "ServiceLocalization.InitMap Wrong pair key = 'b'   value = ''"}));
  // A language without its file keeps the texts there were.
  Log::ClearLogs();
  Service().ChangeLanguage(LanguageId::German);
  // The current language moves even though no texts could be loaded, so German is current while
  // "a" still shows the English "one".
  EXPECT_EQ(Service().CurrentLanguage(), LanguageId::German);
  EXPECT_EQ(Service().GetStrById("a"), "one");
  EXPECT_EQ(Errors(), std::vector<std::string>{"ServiceLocalization.InitMap textAsset is null"});

  // Neither the device's language nor the default listed: every key shows as itself.
  engine.Store().DeleteKey(ServiceLocalization::CURRENT_LANGUAGE_KEY);
  Log::ClearLogs();
  // The change to German stored that name, and this list has German, so with the key left in the
  // store Init would have picked it.
  Service().Init(List({Language(LanguageId::German, "a___b")}, LanguageId::Spanish));
  // Getting "a" rather than "one" shows that the earlier texts are gone, and rather than "b" that
  // the unchosen German was not loaded.
  EXPECT_EQ(Service().GetStrById("a"), "a");
  EXPECT_EQ(Errors(), (std::vector<std::string>{
                          "ServiceLocalization.Init not find languageData for id = Swedish",
                          "ServiceLocalization.GetStrById not find str for id 'a' for language 'Swedish'"}));
}

// The list from an assets folder: a bad list fails naming the file and the field; a missing or
// bad text file is one error on the log stream naming the file, and the rest loads.
TEST_F(ServiceLocalizationTest, TheListLoadsFromTheAssetsAndABrokenTextFileIsOneErrorNamingIt) {
  const std::filesystem::path root = dataFolder / "assets";
  std::filesystem::create_directories(root / "localization");
  // The temporary stream is closed at the end of the statement, so the file is complete before
  // Load reads it. The folder has to exist already, since a stream does not create one.
  const auto write = [&](const std::string& path, const std::string& text) { std::ofstream(root / path) << text; };
  const engine::Assets assets(root);
  const std::string list = models::LocalizationsData::ASSET_PATH;

  // "Englsh" is misspelt on purpose; the error must give the entry's index as well as the field.
  write(list, R"({"DefaultLanguageId": "English", "Languages": [{"Id": "Englsh", "File": "x.txt"}]})");
  engine::Result<models::LocalizationsData> bad = models::LocalizationsData::Load(assets, engine.Log());
  ASSERT_FALSE(bad);
  EXPECT_NE(bad.Error().find("assets/localization/languages.json: field 'Languages[0].Id': 'Englsh' is not a language"),
            std::string::npos)
      << bad.Error();
  // Load refuses a default without an entry, while a list built in memory by the fixture may have
  // one.
  write(list, R"({"DefaultLanguageId": "Spanish", "Languages": [{"Id": "English", "File": "en.txt"}]})");
  EXPECT_EQ(models::LocalizationsData::Load(assets, engine.Log()).Error(),
            "assets/localization/languages.json: field 'DefaultLanguageId': has no entry in Languages");

  write(list, R"({"DefaultLanguageId": "English", "Languages": [
                   {"Id": "English", "File": "localization/en.txt"}, {"Id": "German", "File": "localization/de.txt"},
                   {"Id": "Russian", "File": "localization/ru.txt"}]})");
  write("localization/en.txt", "stage___Stage {0}\n");
  write("localization/de.txt", "stage___Etappe {0}\n___x\nstage___y\n");
  engine::Result<models::LocalizationsData> good = models::LocalizationsData::Load(assets, engine.Log());
  ASSERT_TRUE(good) << good.Error();
  EXPECT_EQ(errors, (std::vector<std::string>{
                        "assets/localization/de.txt: line 2: empty key (and 1 more bad lines)",
                        "assets/localization/ru.txt: file not found; the Russian texts show as their keys"}));
  ASSERT_EQ(good->Languages.size(), 3u);
  // Bad lines do not cost a language its file, whereas a missing file leaves the entry in the list
  // with a null File.
  EXPECT_NE(good->Languages[1].File, nullptr);
  EXPECT_EQ(good->Languages[2].File, nullptr);
}

// Every shipped language has exactly the default's keys and no bad line.
TEST_F(ServiceLocalizationTest, TheShippedLanguagesLoadCleanWithTheSameKeys) {
  engine::Result<models::LocalizationsData> data = models::LocalizationsData::Load(engine.GetAssets(), engine.Log());
  ASSERT_TRUE(data) << data.Error();
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
  const auto keysOf = [](const models::LanguageData& language) {
    std::set<std::string> keys;
    // Collecting into a set makes the comparison independent of the order of lines in each file.
    for (const auto& pair : models::ParseTextFile(language.File->text).pairs) keys.insert(pair.first);
    return keys;
  };
  const models::LanguageData* fallback = nullptr;
  for (const auto& language : data->Languages)
    if (language.Id == data->DefaultLanguageId) fallback = &language;
  ASSERT_NE(fallback, nullptr);
  ASSERT_GE(data->Languages.size(), 4u);
  for (const auto& language : data->Languages) {
    // The assertion ends the test before keysOf would dereference this language's null File.
    ASSERT_NE(language.File, nullptr) << language.FilePath;
    EXPECT_EQ(keysOf(language), keysOf(*fallback)) << language.FilePath;
  }
}

}  // namespace
}  // namespace org::vandrel::framework::services
