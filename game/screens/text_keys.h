#pragma once
// The keys of the screens' texts in the language files (assets/localization/*.txt). Texts that
// take a number show it at their "{0}". The upgrade buttons' titles are keyed by the upgrade
// settings' own titles.

namespace org::vandrel::corvath::text_keys {

inline constexpr const char* STAGE = "stage";                    // "Stage {0}"
inline constexpr const char* LEVEL = "level";                    // "Lvl {0}"
inline constexpr const char* LEVEL_UP = "level_up";
inline constexpr const char* YOUR_BONUS = "your_bonus";
inline constexpr const char* COLLECT = "collect";
inline constexpr const char* YOU_WIN = "you_win";
inline constexpr const char* STAGE_COMPLETE = "stage_complete";  // "Stage {0} complete"
inline constexpr const char* COLLECT_X3 = "collect_x3";
inline constexpr const char* STAGE_FAILED = "stage_failed";
inline constexpr const char* RESTORE = "restore";
inline constexpr const char* CLOSE = "close";
inline constexpr const char* UPGRADE_LEVEL = "upgrade_level";    // "lvl.{0}"
inline constexpr const char* MAX_LEVEL = "max_level";
inline constexpr const char* WATCH_AD = "watch_ad";
inline constexpr const char* BONUS_DAMAGE = "bonus_damage";
inline constexpr const char* BONUS_COINS = "bonus_coins";
inline constexpr const char* BONUS_SPEED = "bonus_speed";
inline constexpr const char* LEVEL_TO_UNLOCK = "level_to_unlock";  // the game scene's locked soldier
inline constexpr const char* SETTINGS = "settings";
inline constexpr const char* SOUND = "sound";
inline constexpr const char* MUSIC = "music";
inline constexpr const char* VIBRATION = "vibration";
inline constexpr const char* LANGUAGE = "language";
inline constexpr const char* LANGUAGE_NAME = "language_name";  // the current language's own name
inline constexpr const char* ON = "on";
inline constexpr const char* OFF = "off";

}  // namespace org::vandrel::corvath::text_keys
