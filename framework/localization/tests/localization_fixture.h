/*
 * Builds language lists whose text files are strings in memory, so a test decides every byte that
 * gets parsed. Language makes an entry, List joins entries with a default, and ThreeLanguages
 * gives the usual list. Nothing here calls Init, which leaves a derived fixture or a test free to
 * set the stored, device or run language first.
 */
#pragma once
// A run with the logger on and a small language list in memory: English (the default), German and
// Russian, each with a few texts.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/tests/engine_fixture.h"
#include "framework/core/log.h"
#include "framework/core/tests/logged_lines.h"
#include "framework/core/tests/logging_console.h"
#include "framework/localization/localizations_data.h"
#include "framework/localization/service_localization.h"

namespace org::vandrel::framework::testing {

class LocalizationFixture : public engine::testing::EngineFixture {
 protected:
  // The base fixture is constructed before this body runs, so its scene can already take the
  // console object.
  LocalizationFixture() { StartLoggingConsole(scene.CreateObject("Console")); }

  static models::LanguageData Language(models::LanguageId id, std::string text) {
    return {.Id = id,
            .FilePath = std::string(models::ToString(id)) + ".txt",
            .File = std::make_shared<const models::TextAsset>(
                models::TextAsset{.name = std::string(models::ToString(id)) + ".txt", .text = std::move(text)})};
  }
  static std::shared_ptr<const models::LocalizationsData> List(std::vector<models::LanguageData> languages,
                                                               models::LanguageId fallback = models::LanguageId::English) {
    // The default is not checked against the entries, so a test can build a list that lacks its
    // own default.
    return std::make_shared<const models::LocalizationsData>(
        models::LocalizationsData{.DefaultLanguageId = fallback, .Languages = std::move(languages)});
  }
  static std::shared_ptr<const models::LocalizationsData> ThreeLanguages() {
    return List({Language(models::LanguageId::English, "stage___Stage {0}\ncollect___Collect\n"),
                 Language(models::LanguageId::German, "stage___Etappe {0}\ncollect___Einsammeln\n"),
                 Language(models::LanguageId::Russian, "stage___Этап {0}\ncollect___Забрать\n")});
  }

  services::ServiceLocalization& Service() { return services::ServiceLocalization::Instance(); }
  static std::vector<std::string> Errors() { return LoggedLines(Log::LogType::ERROR); }
};

}  // namespace org::vandrel::framework::testing
