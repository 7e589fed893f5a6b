#pragma once
// The three process-wide multipliers of the timed bonuses: 1 whenever no bonus of that kind runs.
// Read at the moment of use, so a bonus that starts or ends takes effect at the next shot or hit.

struct ValueMultiplierBonuses {
  static inline float Damage = 1;  // soldier damage per shot × Damage
  static inline float Coins = 1;   // coins per destroyed voxel × Coins
  static inline float Speed = 1;   // soldier reload time / Speed
};
