// The key-value store on disk, crash-safe writes, configuration assets and application facts.

#include <algorithm>
#include <fstream>

#include "engine/core/file_io.h"
#include "engine/core/tests/engine_fixture.h"
#include "engine/core/tests/unreadable_file.h"

namespace engine {
namespace {

using testing::FreshTempFolder;

// Exercises what the engine keeps on disk, each store test in a temporary folder of its own that
// is removed afterwards. Most tests write through one KeyValueStore and read through a second one
// on the same file, so that the values must have passed through the disk. Problems are observed
// through log subscribers that collect messages, which lets a test count how often something is
// reported. Further tests cover atomic file writes, typed loading of JSON assets, locale and data
// folder lookup, and the random generator.
class StoreTest : public ::testing::Test {
 protected:
  ~StoreTest() override { std::filesystem::remove_all(folder); }
  std::filesystem::path folder = FreshTempFolder();
  // Built from folder, so it has to stay declared after it.
  std::filesystem::path file = folder / "prefs.json";
  LogStream log;
};

TEST_F(StoreTest, ValuesSurviveARestartAndKeepTheirType) {
  {
    KeyValueStore store(file, log);
    store.SetInt("IsSound", 1);
    store.SetFloat("MultiplierBonusDamage", 42.5f);
    store.SetString("CurrentLanguage", "Русский");
    store.Save();
  }
  KeyValueStore store(file, log);
  EXPECT_EQ(store.GetInt("IsSound"), 1);
  EXPECT_FLOAT_EQ(store.GetFloat("MultiplierBonusDamage"), 42.5f);
  EXPECT_EQ(store.GetString("CurrentLanguage"), "Русский");
  EXPECT_EQ(store.GetInt("CurrentLanguage", -1), -1);  // stored as text, read as a number
  EXPECT_EQ(store.GetInt("Missing", 7), 7);
  store.DeleteKey("IsSound");
  EXPECT_FALSE(store.HasKey("IsSound"));
}

TEST_F(StoreTest, MalformedFileIsReportedKeptAsideAndReplaced) {
  // Three kinds of damage: text that is not JSON, JSON whose top level is not an object, and an
  // entry whose value does not match its declared type.
  for (const char* contents : {"{not json", "[1, 2]", R"({"a": {"int": "x"}})"}) {
    { std::ofstream(file) << contents; }
    // A new list and log for each round, so that the count of one error covers this file alone.
    std::vector<std::string> errors;
    LogStream localLog;
    localLog.OnMessage().Subscribe([&errors](const std::string& text, const std::string&, LogType) { errors.push_back(text); });
    KeyValueStore store(file, localLog);
    ASSERT_EQ(errors.size(), 1u) << contents;
    EXPECT_NE(errors[0].find("prefs.json"), std::string::npos);
    EXPECT_FALSE(store.HasKey("a"));
    store.SetInt("a", 1);
    store.Save();
    EXPECT_EQ(KeyValueStore(file, localLog).GetInt("a"), 1);
  }
  // Each malformed file was kept under a name of its own.
  std::vector<std::string> kept;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().rfind("prefs.json.corrupt-", 0) == 0) kept.push_back(*ReadFile(entry.path()));
  // Directory order is unspecified. Sorted by bytes, '[' comes before '{', and after the brace a
  // quote comes before 'n'.
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{"[1, 2]", "{\"a\": {\"int\": \"x\"}}", "{not json"}));
}

TEST_F(StoreTest, UnreadableFileIsLeftAloneAndTheStoreRunsInMemory) {
  {
    KeyValueStore store(file, log);
    // No Save call: the value is in the file by the time the scope ends, and the check after the
    // permissions return relies on that.
    store.SetInt("IsSound", 1);
  }
  std::vector<std::string> errors;
  log.OnMessage().Subscribe([&errors](const std::string& text, const std::string&, LogType) { errors.push_back(text); });
  {
    // Declared before the store so that it is destroyed after it; the file is still unreadable
    // while the store shuts down.
    testing::UnreadableFile unreadable(file);
    if (!unreadable.Ok()) GTEST_SKIP() << "cannot make a file unreadable here";
    KeyValueStore store(file, log);
    EXPECT_TRUE(store.InMemoryOnly());
    EXPECT_EQ(store.GetInt("IsSound", -1), -1);
    store.SetInt("IsSound", 0);  // kept for this run, never written over the player's file
    EXPECT_EQ(store.GetInt("IsSound"), 0);
    store.Save();
  }
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Permission denied"), std::string::npos) << errors[0];
  EXPECT_EQ(KeyValueStore(file, log).GetInt("IsSound"), 1) << "fixing the permissions gives the settings back";
  // One entry means prefs.json alone: no copy set aside, as a malformed file would get, and no
  // temporary file left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);
}

TEST_F(StoreTest, FailingWritesAreToldOnceAndTheChangesKeptUntilTheyLand) {
  std::vector<std::pair<LogType, std::string>> lines;
  log.OnMessage().Subscribe([&lines](const std::string& text, const std::string&, LogType type) { lines.emplace_back(type, text); });
  KeyValueStore store(file, log);
  // A folder where the temporary file should go makes every write fail.
  std::filesystem::create_directories(folder / "prefs.json.tmp");
  // Ten failed saves must give one error line, not ten.
  for (int i = 0; i < 10; ++i) {
    store.SetInt("IsSound", i);
    store.Save();
  }
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].first, LogType::ERROR);
  std::filesystem::remove(folder / "prefs.json.tmp");
  // Nothing was set since the last failure, so this writes the change still pending, the value 9,
  // and logs once that writing works again.
  store.Save();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].first, LogType::LOG);
  EXPECT_EQ(KeyValueStore(file, log).GetInt("IsSound"), 9);
}

TEST_F(StoreTest, AtomicWriteReplacesWholeFilesAndReportsFailures) {
  // The folder "sub" does not exist yet; the first write has to create it.
  const auto target = folder / "sub" / "User.dat";
  ASSERT_TRUE(WriteFileAtomically(target, "old").Ok());
  ASSERT_TRUE(WriteFileAtomically(target, "new contents").Ok());
  EXPECT_EQ(*ReadFile(target), "new contents");
  EXPECT_FALSE(std::filesystem::exists(folder / "sub" / "User.dat.tmp"));

  // User.dat is a regular file, so nothing can be created beneath it and the write has to fail
  // with an error that names the path.
  Result<bool> failed = WriteFileAtomically(target / "inside-a-file", "x");
  EXPECT_FALSE(failed.Ok());
  EXPECT_NE(failed.Error().find("User.dat"), std::string::npos);
  EXPECT_FALSE(ReadFile(folder / "absent").Ok());
}

struct Sample {
  float start = 0;
  int count = 0;
  std::string name;
  // Holds no checks of its own: Load turns a bad field into an error text. Get demands the field,
  // while GetOr accepts its absence but still rejects a wrong type, as the case with Name set to 5
  // shows.
  static Sample FromJson(const JsonReader& json) {
    Sample sample;
    JsonReader curve = json.Object("Curve");
    sample.start = curve.Get<float>("Start");
    sample.count = json.Get<int>("Count");
    sample.name = json.GetOr<std::string>("Name", "none");
    return sample;
  }
};

TEST_F(StoreTest, AssetErrorsNameTheFileAndTheField) {
  std::filesystem::create_directories(folder / "config");
  Assets assets(folder);
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // next Load, which has to read the file anew each time.
  auto write = [&](const char* text) { std::ofstream(folder / "config" / "sample.json") << text; };

  write(R"({"Curve": {"Start": 2.5}, "Count": 3})");
  Result<Sample> loaded = assets.Load<Sample>("config/sample.json");
  ASSERT_TRUE(loaded.Ok()) << loaded.Error();
  EXPECT_EQ(loaded->start, 2.5f);
  EXPECT_EQ(loaded->name, "none");

  // Messages start with the folder's last name and the relative path, not with the full path of
  // the temporary folder.
  const std::string prefix = folder.filename().string() + "/config/sample.json: ";
  const std::pair<const char*, std::string> cases[] = {
      {R"({"Curve": {"Start": "2"}, "Count": 3})", prefix + "field 'Curve.Start': expected a number"},
      {R"({"Curve": {"Start": 1}})", prefix + "field 'Count': missing"},
      {R"({"Curve": 4, "Count": 3})", prefix + "field 'Curve': expected an object"},
      {R"({"Curve": {"Start": 1}, "Count": 3.5})", prefix + "field 'Count': expected a whole number"},
      {R"({"Curve": {"Start": 1}, "Count": 3, "Name": 5})", prefix + "field 'Name': expected a text"},
  };
  for (const auto& [text, message] : cases) {
    write(text);
    EXPECT_EQ(assets.Load<Sample>("config/sample.json").Error(), message);
  }
  write("{oops");
  EXPECT_NE(assets.Load<Sample>("config/sample.json").Error().find("not valid JSON"), std::string::npos);
  EXPECT_EQ(assets.Load<Sample>("config/none.json").Error(), folder.filename().string() + "/config/none.json: file not found");
  // An absolute path outside the assets folder is refused.
  EXPECT_FALSE(assets.LoadText("/etc/passwd").Ok());
}

TEST(AppInfoTest, LanguageAndDataFolder) {
  // The part before '_' or '.' decides the language: "pt_BR.utf8" and "de" are matched by "pt" and
  // "de".
  const std::pair<const char*, const char*> locales[] = {
      {"ru_RU.UTF-8", "Russian"}, {"en_US", "English"}, {"de", "German"}, {"pt_BR.utf8", "Portuguese"}, {"C", "Unknown"}, {"", "Unknown"}};
  for (const auto& [locale, language] : locales) EXPECT_EQ(LanguageFromLocale(locale), language) << locale;

  EXPECT_EQ(ResolveDataFolder(std::string("/tmp/flag")), "/tmp/flag");
  setenv("CORVATH_DATA_DIR", "/tmp/env", 1);
  EXPECT_EQ(ResolveDataFolder(std::nullopt), "/tmp/env");
  // Cleared so that the next lookup has to fall through to XDG_DATA_HOME, under which the engine
  // uses a subfolder.
  unsetenv("CORVATH_DATA_DIR");
  setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
  EXPECT_EQ(ResolveDataFolder(std::nullopt), "/tmp/xdg/corvath");
}

TEST(AppInfoTest, DeviceIdentifierIsStable) {
  auto folder = FreshTempFolder();
  std::string first = DeviceUniqueIdentifier(folder);
  EXPECT_EQ(first.size(), 32u);
  EXPECT_EQ(DeviceUniqueIdentifier(folder), first);
  std::filesystem::remove_all(folder);
}

TEST(RandomTest, RangesAndSeeds) {
  // Two generators with the same seed must stay in step through mixed integer and float draws.
  Random a(7);
  Random b(7);
  int seen[4] = {};
  for (int i = 0; i < 4000; ++i) {
    int value = a.Range(2, 6);
    ASSERT_EQ(value, b.Range(2, 6));
    ASSERT_GE(value, 2);
    ASSERT_LT(value, 6);
    ++seen[value - 2];
    float f = a.Range(0.1f, 2.0f);
    // The result is dropped, but the draw is needed: without it b would fall behind a and the next
    // integers would differ.
    b.Range(0.1f, 2.0f);
    ASSERT_GE(f, 0.1f);
    ASSERT_LE(f, 2.0f);
  }
  // 4000 draws over the four values 2 to 5 average 1000 each; one standard deviation is about 27,
  // so 150 is a wide margin.
  for (int count : seen) EXPECT_NEAR(count, 1000, 150);
  // The upper bound of an integer range is excluded, so 5 to 5 is empty; an empty or reversed
  // range gives its first argument.
  EXPECT_EQ(a.Range(5, 5), 5);
  EXPECT_EQ(a.Range(5, 1), 5);
}

}  // namespace
}  // namespace engine
