// The bonus multipliers: 1 unless a bonus set them, and only for the run they were set in.

#include <gtest/gtest.h>

#include <array>

#include "engine/core/tests/engine_fixture.h"
#include "game/model/value_multiplier_bonuses.h"

namespace {

using Multipliers = std::array<float, 3>;

Multipliers Read() { return {ValueMultiplierBonuses::Damage(), ValueMultiplierBonuses::Coins(), ValueMultiplierBonuses::Speed()}; }

void SetAll(float damage, float coins, float speed) {
  ValueMultiplierBonuses::SetDamage(damage);
  ValueMultiplierBonuses::SetCoins(coins);
  ValueMultiplierBonuses::SetSpeed(speed);
}

class ValueMultiplierBonusesTest : public engine::testing::EngineFixture {};

TEST_F(ValueMultiplierBonusesTest, EachKindKeepsItsOwnValueForTheRunItWasSetIn) {
  EXPECT_EQ(Read(), (Multipliers{1, 1, 1}));
  SetAll(2, 3, 4);
  EXPECT_EQ(Read(), (Multipliers{2, 3, 4}));
  owned.reset();
  EXPECT_EQ(Read(), (Multipliers{1, 1, 1}));
  SetAll(5, 5, 5);  // no run to set them for
  EXPECT_EQ(Read(), (Multipliers{1, 1, 1}));

  engine::Engine next({.dataFolder = dataFolder, .seed = 1});
  EXPECT_EQ(Read(), (Multipliers{1, 1, 1}));
}

}  // namespace
