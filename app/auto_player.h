#pragma once
// The headless run's built-in player: it collects each won stage and spends its coins on the
// cheapest upgrade it can afford, buying the way an upgrade button does.

#include <string>

namespace corvath {

// Buys upgrades, cheapest first, until none is affordable. Returns how many levels it bought.
int BuyCheapestAffordableUpgrades();

// "army 3 damage 5 …": every parameter's level, in registry order.
std::string DescribeUpgradeLevels();

}  // namespace corvath
