#pragma once
// Three ints: grid sizes and cell coordinates.

struct Vector3Int {
  int x = 0, y = 0, z = 0;
  friend constexpr bool operator==(Vector3Int a, Vector3Int b) = default;
};
