#pragma once
// What the screens play: a click on every button, the level-up jingle and the win's fireworks on
// the UI group, a coin tick with the flying coin label, and the music loop. While a modal screen
// is up the UI group is heard and the game group is muted; the stage brings the game group back.
// Each does nothing without the run's sound controller.

namespace engine {
class GameObject;
}

namespace org::vandrel::corvath::screen_sounds {

inline constexpr const char* UI_CLICK = "ui_click";
inline constexpr const char* FIREWORK = "firework";
inline constexpr const char* LEVEL_UP = "level_up";
inline constexpr const char* COIN = "coin";
inline constexpr const char* MUSIC = "music";

// Gives a button its click sound (and the light vibration that goes with it).
void AddClickSound(engine::GameObject& button);
// A sound of the screens, on the UI group.
void PlayUi(const char* id);
// The coin tick, on the game group.
void PlayCoin();
// Starts the music loop unless it already plays.
void PlayMusic();
// Which of the two groups is heard: the menus' or the game's.
void HearMenus();
void HearGame();

}  // namespace org::vandrel::corvath::screen_sounds
