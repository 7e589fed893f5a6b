#pragma once
// The device's vibration motor through the page (navigator.vibrate): on for the first duration,
// off for the next, and so on, in milliseconds. A browser without one, or one that refuses it (no
// tap yet, a page in the background, a desktop), ignores the call.

#include <span>

namespace engine::web {

void Vibrate(std::span<const int> pattern);

}  // namespace engine::web
