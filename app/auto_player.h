#pragma once
// The headless run's built-in player: it collects each won stage and spends its coins on the
// cheapest upgrade it can afford, buying the way an upgrade button does.

#include <memory>
#include <string>

namespace corvath {

// Buys upgrades, cheapest first, until none is affordable. Returns how many levels it bought.
int BuyCheapestAffordableUpgrades();

// When the cheapest upgrade is out of reach, takes it for a rewarded video instead, as an upgrade
// button offers when coins are short: the level comes when the video has been watched to the end.
// Offers nothing while its own video is still on screen or no video is loaded.
class VideoUpgradeTaker {
 public:
  // Returns whether a video was started.
  bool TakeCheapestForVideo();
  bool Waiting() const { return *_waiting; }

 private:
  // Shared with the callbacks, which may come after this object is gone.
  std::shared_ptr<bool> _waiting = std::make_shared<bool>(false);
};

// "army 3 damage 5 …": every parameter's level, in registry order.
std::string DescribeUpgradeLevels();

}  // namespace corvath
