/*
 * Checks the rules of the plain data behind unit combat: when a stun, slow, damage-over-time or
 * instant-kill record takes effect, what a stat copy carries over, and how stats and buffs load
 * from JSON. Effects with a chance draw from the shared random generator, so tests that roll seed
 * it first and see the same draws on each run. Loading goes through engine::Fields, which fills a
 * default-built record in place and collects problems in an error list.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/core/Fields.hpp"
#include "engine/core/Random.hpp"
#include "game/units/Buff.hpp"
#include "game/units/UnitStat.hpp"

using namespace Vantor;

namespace {

TEST(EffectRecords, DefaultStatEffectsNeverApply) {
  engine::Random::Seed(7);
  UnitStat stat;
  // The check may draw a random number, so one false answer would prove little; a hundred tries
  // show that a default record has no chance at all.
  for (int i = 0; i < 100; ++i) {
    EXPECT_FALSE(stat.stun.IsApplicable());
    EXPECT_FALSE(stat.instantKill.IsApplicable(0, 100));
  }
  EXPECT_FALSE(stat.slow.IsValid());
  // The default total is NaN, not zero. NaN compares false with everything, so a caller testing
  // for a total above 0 skips an unset record.
  EXPECT_TRUE(std::isnan(stat.dot.GetTotalDamage()));
  EXPECT_FALSE(stat.dot.GetTotalDamage() > 0);
  EXPECT_FALSE(stat.instantKill.IsValid());
}

TEST(EffectRecords, InstantKillThresholdIsInclusive) {
  engine::Random::Seed(7);
  // A chance of 1 leaves the threshold to decide: 30 of 100 is exactly 0.3 and passes, 31 of 100
  // is above it and fails.
  InstantKill kill(1, 0.3f);
  EXPECT_TRUE(kill.IsApplicable(30, 100));
  EXPECT_FALSE(kill.IsApplicable(31, 100));
}

TEST(EffectRecords, StunWithoutDurationNeverApplies) {
  engine::Random::Seed(7);
  Stun stun(1, 0);
  for (int i = 0; i < 50; ++i) EXPECT_FALSE(stun.IsApplicable());
  EXPECT_TRUE(Stun(1, 2).IsApplicable());
}

TEST(EffectRecords, StunRollsAgainstItsChance) {
  // The roll is one draw from the shared generator: chance equal to it fails, just above it succeeds.
  engine::Random::Seed(99);
  // A separate generator with the same seed gives the value the shared one will draw next, without
  // using up that draw.
  float roll = engine::RandomGenerator(99).Value();
  EXPECT_FALSE(Stun(roll, 1).IsApplicable());
  // The first check used up the draw, so the generator is seeded again to make the second check
  // face the same roll.
  engine::Random::Seed(99);
  EXPECT_TRUE(Stun(std::nextafter(roll, 2.0f), 1).IsApplicable());
}

TEST(EffectRecords, SlowValidity) {
  struct Case {
    float multiplier, duration;
    bool valid;
  };
  // Both numbers must be above zero, so 0.01 is enough for the multiplier, while a duration of 0
  // spoils even a good one.
  for (const Case& c : {Case{0, 5, false}, Case{0.01f, 5, true}, Case{0.5f, 0, false}, Case{1, 1, true}})
    EXPECT_EQ(Slow(c.multiplier, c.duration).IsValid(), c.valid) << c.multiplier << " for " << c.duration;
}

TEST(EffectRecords, DotTotalDamage) {
  EXPECT_FLOAT_EQ(Dot(3, 1, 10).GetTotalDamage(), 30);
  // Ticks are not rounded down: 2.5 s at one tick a second counts as 2.5 ticks of 10, hence 25 and
  // not 20.
  EXPECT_FLOAT_EQ(Dot(2.5f, 1, 10).GetTotalDamage(), 25);
  // A zero interval gives infinity by float division, so code that uses the total must be ready
  // for it.
  EXPECT_TRUE(std::isinf(Dot(2, 0, 10).GetTotalDamage()));
}

TEST(EffectRecords, ClonedDotStartsWithNoTicks) {
  Dot dot(3, 1, 10);
  // Count is progress made by a running effect and restarts at zero in a clone, while effectID is
  // identity and is kept.
  dot.Count = 2;
  dot.effectID = 4;
  Dot copy = dot.Clone();
  EXPECT_EQ(copy.Count, 0);
  EXPECT_EQ(copy.effectID, 4);
  EXPECT_FLOAT_EQ(copy.duration, 3);
}

TEST(UnitStatClone, TakesOnlyThePerkFields) {
  UnitStat source;
  source.meleeDamageMin = 11;
  source.meleeDamageMax = 12;
  source.meleeCoolDown = 3;
  source.projectileDamageMin = 40;
  source.projectileDamageMax = 50;
  source.projectileCoolDown = 4;
  source.projectileRange = 14;
  source.meleeTargetingRange = 9;
  source.meleeCombatRange = 8;
  source.minRange = 1;
  source.aoeRadius = 2;
  source.clipSize = 6;
  source.reloadDuration = 7;
  source.hit = 0.5f;
  source.shieldBreak = 0.1f;
  source.shieldPierce = 0.2f;
  source.damageShieldOnly = true;
  source.crit.chance = 0.3f;
  source.stun = Stun(1, 2);
  source.slow = Slow(0.5f, 3);
  source.dot = Dot(3, 1, 10);
  source.dot.Count = 2;
  source.instantKill = InstantKill(0.1f, 0.2f);
  source.rscGain = {1, 2};
  source.cost = {3, 4};
  source.buildDuration = 5;
  source.unBuildDuration = 6;
  source.useCustomDesp = true;
  source.desp = "Pouwhenua";

  UnitStat copy = source.Clone();
  // The first group of checks compares with a fresh record, because these fields stay at their
  // defaults in the copy although the source changed them.
  const UnitStat defaults;
  EXPECT_FLOAT_EQ(copy.projectileDamageMin, defaults.projectileDamageMin);
  EXPECT_FLOAT_EQ(copy.projectileDamageMax, defaults.projectileDamageMax);
  EXPECT_FLOAT_EQ(copy.projectileCoolDown, defaults.projectileCoolDown);
  EXPECT_FLOAT_EQ(copy.meleeTargetingRange, defaults.meleeTargetingRange);
  EXPECT_FLOAT_EQ(copy.meleeCombatRange, defaults.meleeCombatRange);
  EXPECT_EQ(copy.useCustomDesp, defaults.useCustomDesp);

  EXPECT_FLOAT_EQ(copy.meleeDamageMin, 11);
  EXPECT_FLOAT_EQ(copy.meleeDamageMax, 12);
  EXPECT_FLOAT_EQ(copy.meleeCoolDown, 3);
  EXPECT_FLOAT_EQ(copy.projectileRange, 14);
  EXPECT_FLOAT_EQ(copy.minRange, 1);
  EXPECT_FLOAT_EQ(copy.aoeRadius, 2);
  EXPECT_FLOAT_EQ(copy.clipSize, 6);
  EXPECT_FLOAT_EQ(copy.reloadDuration, 7);
  EXPECT_FLOAT_EQ(copy.hit, 0.5f);
  EXPECT_FLOAT_EQ(copy.shieldBreak, 0.1f);
  EXPECT_FLOAT_EQ(copy.shieldPierce, 0.2f);
  EXPECT_TRUE(copy.damageShieldOnly);
  EXPECT_FLOAT_EQ(copy.crit.chance, 0.3f);
  EXPECT_FLOAT_EQ(copy.stun.duration, 2);
  EXPECT_FLOAT_EQ(copy.slow.slowMultiplier, 0.5f);
  EXPECT_FLOAT_EQ(copy.dot.value, 10);
  EXPECT_EQ(copy.dot.Count, 0);
  EXPECT_FLOAT_EQ(copy.instantKill.HPThreshold, 0.2f);
  EXPECT_EQ(copy.rscGain, (std::vector<int>{1, 2}));
  EXPECT_EQ(copy.cost, (std::vector<int>{3, 4}));
  EXPECT_FLOAT_EQ(copy.buildDuration, 5);
  EXPECT_FLOAT_EQ(copy.unBuildDuration, 6);
  EXPECT_EQ(copy.desp, "Pouwhenua");

  // Editing the copy must not reach the source, in a nested record or in a list.
  copy.stun.duration = 9;
  copy.cost[0] = 99;
  EXPECT_FLOAT_EQ(source.stun.duration, 2);
  EXPECT_EQ(source.cost[0], 3);
}

TEST(UnitStatClone, AbilityEntriesNameTheSameAbilities) {
  UnitStat source;
  engine::Ref<Unit_Ability> ability;
  // A bare id is enough here, as the test compares ids and does not resolve the reference to an
  // object.
  ability.SetId(engine::ObjectId{5, 3});
  source.unitAbilities.push_back(ability);
  UnitStat copy = source.Clone();
  ASSERT_EQ(copy.unitAbilities.size(), 1u);
  EXPECT_EQ(copy.unitAbilities[0].id(), source.unitAbilities[0].id());
}

TEST(RecordLoading, UnitStatReadsNestedRecordsAndKeepsDefaults) {
  auto json = nlohmann::json::parse(R"({
    "projectileDamageMin": 40, "stun": {"chance": 1, "duration": 2}, "dot": {"duration": 3, "interval": 1, "value": 10},
    "cost": [5, 0], "desp": "Taiaha", "bogus": 1 })");
  UnitStat stat;
  std::vector<engine::FieldError> errors;
  engine::Fields::LoadObject(json, "", stat, errors, {});
  EXPECT_FLOAT_EQ(stat.projectileDamageMin, 40);
  // The JSON has no such key, so the default of 6 survives, even though it is now below the loaded
  // minimum of 40.
  EXPECT_FLOAT_EQ(stat.projectileDamageMax, 6);
  EXPECT_FLOAT_EQ(stat.stun.duration, 2);
  EXPECT_FLOAT_EQ(stat.dot.GetTotalDamage(), 30);
  EXPECT_EQ(stat.cost, (std::vector<int>{5, 0}));
  EXPECT_EQ(stat.desp, "Taiaha");
  // An unknown key is reported by its JSON pointer, and the other fields still load.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].pointer, "/bogus");
}

TEST(RecordLoading, BuffReadsItsFields) {
  auto json = nlohmann::json::parse(R"({"bonusMeleeAttackDamage": 5, "reducedMoveSpeed": -0.3, "dotDamage": 2})");
  Buff buff;
  std::vector<engine::FieldError> errors;
  engine::Fields::LoadObject(json, "", buff, errors, {});
  EXPECT_TRUE(errors.empty());
  EXPECT_FLOAT_EQ(buff.bonusMeleeAttackDamage, 5);
  EXPECT_FLOAT_EQ(buff.reducedMoveSpeed, -0.3f);
  EXPECT_FLOAT_EQ(buff.dotDamage, 2);
  EXPECT_FLOAT_EQ(buff.stunLength, 0);
}

}  // namespace
