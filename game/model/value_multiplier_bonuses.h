#pragma once
// The three multipliers of the timed bonuses in the running engine's run: 1 whenever no bonus of
// that kind runs, in every new run, and whenever no engine runs (setting one then does nothing).
// Read at the moment of use, so a bonus that starts or ends takes effect at the next shot or hit.

struct ValueMultiplierBonuses {
  static float Damage();  // soldier damage per shot × Damage
  static float Coins();   // coins per destroyed voxel × Coins
  static float Speed();   // soldier reload time / Speed

  static void SetDamage(float value);
  static void SetCoins(float value);
  static void SetSpeed(float value);
};
