#pragma once
// The player's three persistent switches (sound, music, vibration), stored as flags in the
// engine's key-value store and read when the single instance is made; each is on until switched
// off. The game consults only the vibration switch here: its sound and music switches are the
// SoundsController's.

#include <string>

namespace org::vandrel::framework::services {

class ServiceSettings {
 public:
  static constexpr const char* SOUND_KEY = "SettingsIsSound";
  static constexpr const char* MUSIC_KEY = "SettingsIsMusic";
  static constexpr const char* VIBRATION_KEY = "SettingsIsVibration";

  ServiceSettings();

  // Created on first access, for the rest of the run; requires a running engine.
  static ServiceSettings& Instance();

  bool IsSound() const { return _isSound; }
  bool IsMusic() const { return _isMusic; }
  bool IsVibration() const { return _isVibration; }
  // Each sets, stores and logs its switch.
  void SetSound(bool value);
  void SetMusic(bool value);
  void SetVibration(bool value);

 private:
  static void Store(bool& field, bool value, const char* key, const char* title);

  bool _isSound;
  bool _isMusic;
  bool _isVibration;
};

}  // namespace org::vandrel::framework::services
