// Saves exported to one file and imported elsewhere: the bytes come back exactly, and a bad export
// or a failing write leaves the data folder as it was.

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/file_io.h"
#include "engine/core/tests/engine_fixture.h"
#include "framework/services/save_export.h"

namespace org::vandrel::framework::services {
namespace {

// Two kinds of file: "A.dat" must start with "A", "B.dat" takes anything.
const std::vector<SaveFileKind> KINDS = {
    {"A.dat", [](std::string_view bytes) { return bytes.substr(0, 1) == "A" ? std::string() : "no A"; }},
    {"B.dat", [](std::string_view) { return std::string(); }}};

class SaveExportTest : public ::testing::Test {
 protected:
  ~SaveExportTest() override {
    std::error_code ignored;
    for (const auto& folder : {from, to}) std::filesystem::remove_all(folder, ignored);
  }

  void Put(const std::filesystem::path& path, const std::string& bytes) {
    ASSERT_TRUE(engine::WriteFileAtomically(path, bytes).Ok());
  }
  // Every file of the folder with its bytes.
  static SaveFiles Contents(const std::filesystem::path& folder) {
    SaveFiles files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      files[entry.path().filename().string()] = *engine::ReadFile(entry.path());
    return files;
  }

  std::filesystem::path from = engine::testing::FreshTempFolder();
  std::filesystem::path to = engine::testing::FreshTempFolder();
  std::filesystem::path exportFile = from / "saves.json";
};

TEST_F(SaveExportTest, ImportGivesBackEveryByteAndKeepsWhatItReplaces) {
  std::string everyByte = "A";
  for (int i = 0; i < 256; ++i) everyByte += static_cast<char>(i);
  // Each length modulo 3, so each padding of the text is met.
  for (const std::string& b : {std::string(), std::string("x"), std::string("xy"), std::string(1, '\0')}) {
    SCOPED_TRACE("B.dat of " + std::to_string(b.size()) + " bytes");
    Put(from / "A.dat", everyByte);
    Put(from / "B.dat", b);
    Put(to / "A.dat", "A old");
    ASSERT_EQ(ExportSaves(from, exportFile, KINDS).Value(), 2);
    ASSERT_EQ(ImportSaves(exportFile, to, KINDS).Value(), 2);
    EXPECT_EQ(Contents(to), (SaveFiles{{"A.dat", everyByte}, {"B.dat", b}, {"A.dat.before-import", "A old"}}));
    std::filesystem::remove_all(to);
  }

  // A file the export lacks is removed, so the folder holds the exported state and no mix of two.
  std::filesystem::remove(from / "B.dat");
  ASSERT_EQ(ExportSaves(from, exportFile, KINDS).Value(), 1);
  Put(to / "B.dat", "newer");
  ASSERT_EQ(ImportSaves(exportFile, to, KINDS).Value(), 1);
  EXPECT_EQ(Contents(to), (SaveFiles{{"A.dat", everyByte}, {"B.dat.before-import", "newer"}}));
}

TEST_F(SaveExportTest, ABadExportIsRefusedAndChangesNothing) {
  Put(to / "A.dat", "A mine");
  const SaveFiles before = Contents(to);
  const std::string good = R"({"format": "corvath-saves", "version": 1, "files": {"A.dat": "QQ=="}})";
  ASSERT_TRUE(DecodeSaveExport(good, KINDS).Ok());
  const struct {
    std::string text, problem;
  } CASES[] = {
      {"", "not a save export"},
      {"[1, 2]", "not a save export"},
      {R"({"format": "other", "version": 1, "files": {}})", "not a save export"},
      {R"({"format": "corvath-saves", "version": "1", "files": {}})", "no valid version"},
      {R"({"format": "corvath-saves", "version": 2, "files": {}})", "newer version"},
      {R"({"format": "corvath-saves", "version": 1, "files": []})", "lists no files"},
      {R"({"format": "corvath-saves", "version": 1, "files": {"../A.dat": "QQ=="}})", "not a save of this game"},
      {R"({"format": "corvath-saves", "version": 1, "files": {"A.dat": 5}})", "not base64"},
      // Unpadded, a stray '=', a character outside the alphabet, stray low bits ("QR==" is "A" too).
      {R"({"format": "corvath-saves", "version": 1, "files": {"A.dat": "QQ"}})", "not base64"},
      {R"({"format": "corvath-saves", "version": 1, "files": {"A.dat": "Q=Q="}})", "not base64"},
      {R"({"format": "corvath-saves", "version": 1, "files": {"A.dat": "QQ-="}})", "not base64"},
      {R"({"format": "corvath-saves", "version": 1, "files": {"A.dat": "QR=="}})", "not base64"},
      // Good except that the second file fails its reader: the first is not written either.
      {R"({"format": "corvath-saves", "version": 1, "files": {"B.dat": "QQ==", "A.dat": "Qg=="}})", "A.dat cannot be used: no A"},
  };
  for (const auto& [text, problem] : CASES) {
    SCOPED_TRACE(text);
    std::ofstream(exportFile, std::ios::binary | std::ios::trunc) << text;
    engine::Result<int> imported = ImportSaves(exportFile, to, KINDS);
    ASSERT_FALSE(imported.Ok());
    EXPECT_NE(imported.Error().find(problem), std::string::npos) << imported.Error();
    EXPECT_NE(imported.Error().find("nothing changed"), std::string::npos) << imported.Error();
    EXPECT_EQ(Contents(to), before);
  }

  std::filesystem::resize_file(exportFile, MAX_SAVE_EXPORT_BYTES + 1);
  EXPECT_NE(ImportSaves(exportFile, to, KINDS).Error().find("too large"), std::string::npos);
  EXPECT_NE(ImportSaves(from / "absent.json", to, KINDS).Error().find("cannot read"), std::string::npos);
  EXPECT_EQ(Contents(to), before);
}

TEST_F(SaveExportTest, AWriteThatFailsPartWayPutsBackWhatWasThere) {
  Put(from / "A.dat", "A new");
  Put(from / "B.dat", "B new");
  ASSERT_TRUE(ExportSaves(from, exportFile, KINDS).Ok());
  Put(to / "A.dat", "A old");
  // B.dat's temporary file cannot be made where a folder stands in its way.
  std::filesystem::create_directories(to / "B.dat.tmp" / "x");
  engine::Result<int> imported = ImportSaves(exportFile, to, KINDS);
  ASSERT_FALSE(imported.Ok());
  EXPECT_NE(imported.Error().find("put back"), std::string::npos) << imported.Error();
  EXPECT_EQ(*engine::ReadFile(to / "A.dat"), "A old");
  EXPECT_FALSE(std::filesystem::exists(to / "B.dat"));
}

TEST_F(SaveExportTest, ExportRefusesAFolderWithNothingOrAnUnusableSave) {
  EXPECT_NE(ExportSaves(from, exportFile, KINDS).Error().find("no saves"), std::string::npos);
  Put(from / "A.dat", "not a");
  EXPECT_NE(ExportSaves(from, exportFile, KINDS).Error().find("A.dat cannot be used (no A)"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(exportFile));
}

}  // namespace
}  // namespace org::vandrel::framework::services
