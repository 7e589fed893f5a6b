#pragma once
// Facts about the running application and device.

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/math.h"

namespace engine {

enum class RuntimePlatform { LINUX_PLAYER, WEB_PLAYER, ANDROID, IPHONE };

const char* ToString(RuntimePlatform platform);

struct AppInfo {
  std::string bundleIdentifier = "org.vandrel.corvath";
  RuntimePlatform platform = RuntimePlatform::LINUX_PLAYER;
  // English name of the device's language ("English", "Russian", …), "Unknown" when not known.
  std::string systemLanguage = "English";
  // Stable for this installation; see DeviceUniqueIdentifier().
  std::string deviceUniqueIdentifier;
  int screenWidth = 1280;
  int screenHeight = 720;
  // In pixels, lower-left origin; the whole screen unless a notch or bar takes part of it.
  Rect safeArea{0, 0, 1280, 720};
  bool isDebugBuild = false;
};

// The language of a POSIX locale name such as "ru_RU.UTF-8"; "Unknown" for "C", "POSIX" or a
// code we do not know.
std::string LanguageFromLocale(const std::string& locale);
// The device's language from LC_ALL, LC_MESSAGES and LANG, in that order.
std::string SystemLanguageFromEnvironment();

// The persistent data folder: `flag` if given, else $CORVATH_DATA_DIR, else
// $XDG_DATA_HOME/corvath, else ~/.local/share/corvath.
std::filesystem::path ResolveDataFolder(const std::optional<std::string>& flag);

// A random identifier made on first use and kept in "device_id" in the data folder.
std::string DeviceUniqueIdentifier(const std::filesystem::path& dataFolder);

}  // namespace engine
