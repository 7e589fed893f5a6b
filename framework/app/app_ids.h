#pragma once
// Names meant for the records' placement fields and the sound lists, so that code and records
// agree on them.

namespace org::vandrel::framework {

struct AdsId {
  struct Banner {
    static constexpr const char* BASE = "base";
  };
  struct Interstitial {
    static constexpr const char* BASE = "base";
  };
  struct Reward {
    static constexpr const char* COINS_LEVEL = "coins_level";
    static constexpr const char* COINS_MAIN = "coins_main";
    static constexpr const char* COINS_WIN = "coins_win";
    static constexpr const char* LIFE = "life";
    static constexpr const char* PARAM = "param";
  };
};

struct SoundsId {
  static constexpr const char* SHOOT1 = "shoot1";
  static constexpr const char* FIREWORK = "firework";
};

}  // namespace org::vandrel::framework
