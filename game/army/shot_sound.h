#pragma once
// A soldier's shot as a sound at the soldier, on the game group. With a full ring firing, only a
// few shots sound at once so the mix stays clean; the variants take turns by frame, drawing
// nothing from the game's random generator.

namespace engine {
class GameObject;
}

namespace org::vandrel::corvath {

inline constexpr const char* SHOT_SOUNDS[] = {"shot_1", "shot_2", "shot_3"};
// Shots heard at the same time, at most.
inline constexpr int MAX_SHOT_SOUNDS = 4;

// Nothing without a sound controller.
void PlayShotSound(engine::GameObject& soldier);

}  // namespace org::vandrel::corvath
