// Resolving one attack at launch, with the shared generator seeded so that every roll is known in advance.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>

#include "UnitTestWorld.hpp"
#include "engine/core/DataFolder.hpp"
#include "engine/core/Fields.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/Resources.hpp"
#include "game/units/DamageTableDB.hpp"

using namespace Vantor;
using units_test::PeekValues;
using units_test::UnitTestWorld;

namespace {

// The value itself does not matter, but PeekValues and Resolve must use the same one, or the
// predicted rolls would not be those the attack draws.
constexpr uint64_t kSeed = 2024;

// Tests build an attacker and a target, resolve one attack and read the outcome from the returned
// AttackInstance. Rolls lie between 0 and 1, so the chance of 1.01 used throughout makes an effect
// certain without knowing its roll.
class AttackResolution : public UnitTestWorld {
 protected:
  // An attacker that always hits for exactly `damage`, and never crits, pierces or breaks shields.
  Unit* Attacker(float damage, const std::function<void(Unit&)>& more = {}) {
    return MakeUnit([&](Unit& u) {
      // Equal minimum and maximum take the spread out of the damage roll. Ranged and melee get the
      // same value, so the kind of attack makes no difference unless a test overrides one.
      u.stats[0].projectileDamageMin = u.stats[0].projectileDamageMax = damage;
      u.stats[0].meleeDamageMin = u.stats[0].meleeDamageMax = damage;
      // Runs last, so a test can override what was set above. The default is an empty function,
      // and calling that would throw.
      if (more) more(u);
    });
  }
  Unit* Target(float hp, float shieldAmount = 0, const std::function<void(Unit&)>& more = {}) {
    return MakeUnit([&](Unit& u) {
      // Only the defaults are set; the unit starts with its current hit points and shield equal to
      // them.
      u.defaultHP = hp;
      u.defaultShield = shieldAmount;
      if (more) more(u);
    });
  }
  AttackInstance Resolve(Unit* src, Unit* tgt, bool ranged = true, uint64_t seed = kSeed) {
    // Both units exist by now, so numbers drawn while creating them cannot shift the sequence. The
    // first value after the seed is the hit roll, the second the damage roll.
    engine::Random::Seed(seed);
    AttackInstance attack(src, tgt);
    attack.ranged = ranged;
    attack.Process();
    return attack;
  }
};

TEST_F(AttackResolution, MissesWhenTheRollIsAboveHitLessDodge) {
  float roll = PeekValues(kSeed, 1)[0];
  Unit* target = Target(100, 0, [](Unit& u) { u.dodgeChance = 0.25f; });
  // Hit less dodge is (roll + 0.25) - 0.25, the roll itself. A roll equal to the threshold still
  // hits; only a higher one misses.
  Unit* exact = Attacker(5, [&](Unit& u) { u.stats[0].hit = roll + 0.25f; });
  // nextafter gives the closest float below the roll, so the threshold falls just short and the
  // same roll misses.
  Unit* under = Attacker(5, [&](Unit& u) { u.stats[0].hit = std::nextafter(roll, 0.0f) + 0.25f; });
  EXPECT_FALSE(Resolve(exact, target).missed);
  AttackInstance missed = Resolve(under, target);
  EXPECT_TRUE(missed.missed);
  EXPECT_FLOAT_EQ(missed.damage, 0);
}

TEST_F(AttackResolution, DodgeAboveHitAlwaysMisses) {
  Unit* attacker = Attacker(5, [](Unit& u) { u.stats[0].hit = 0.5f; });
  Unit* target = Target(100, 0, [](Unit& u) { u.dodgeChance = 0.6f; });
  // Seeded once, outside the loop, so the 200 attacks use different rolls. The threshold is 0.5 -
  // 0.6, below zero, which no roll can get under.
  engine::Random::Seed(kSeed);
  for (int i = 0; i < 200; ++i) {
    AttackInstance attack(attacker, target);
    attack.Process();
    EXPECT_TRUE(attack.missed);
  }
}

TEST_F(AttackResolution, AttackerWithNoHitChanceWidensItsOwnHitThreshold) {
  Unit* attacker = Attacker(5, [](Unit& u) { u.stats[0].hit = 0; });
  Unit* target = Target(100);
  EXPECT_FLOAT_EQ(attacker->hitThreshold, 0.25f);
  EXPECT_TRUE(Resolve(attacker, target).missed);
  // Process changes the attacker here, not just the attack: its threshold goes from 0.25 to 1.
  // Anyone reusing a unit after such an attack must expect that.
  EXPECT_FLOAT_EQ(attacker->hitThreshold, 1);
}

TEST_F(AttackResolution, DamageIsSharedAmongTheShootPoints) {
  std::vector<float> rolls = PeekValues(kSeed, 2);
  Unit* attacker = MakeUnit([](Unit& u) {
    u.stats[0].projectileDamageMin = 10;
    u.stats[0].projectileDamageMax = 20;
  });
  attacker->shootPoints = {world.CreateObject("Muzzle1"), world.CreateObject("Muzzle2")};
  AttackInstance attack = Resolve(attacker, Target(100));
  // The second roll picks a value between 10 and 20, and each of the two muzzles carries half. A
  // roll of 0.5 would give 15 / 2 = 7.5, and the result can never leave 5 to 10.
  EXPECT_FLOAT_EQ(attack.damage, (10 + 10 * rolls[1]) / 2);
  EXPECT_GE(attack.damage, 5);
  EXPECT_LE(attack.damage, 10);
}

TEST_F(AttackResolution, MeleeAttacksUseMeleeDamage) {
  Unit* attacker = MakeUnit([](Unit& u) {
    u.stats[0].meleeDamageMin = u.stats[0].meleeDamageMax = 7;
    // Ten times the melee value, so that using the wrong pair of numbers cannot go unnoticed.
    u.stats[0].projectileDamageMin = u.stats[0].projectileDamageMax = 70;
  });
  EXPECT_FLOAT_EQ(Resolve(attacker, Target(100), false).damage, 7);
}

TEST_F(AttackResolution, CriticalHitsMultiplyUnlessTheTargetIsImmune) {
  Unit* attacker = Attacker(10, [](Unit& u) { u.stats[0].crit = Critical{}; });
  attacker->stats[0].crit.chance = 1.01f;
  attacker->stats[0].crit.dmgMultiplier = 2;
  AttackInstance crit = Resolve(attacker, Target(100));
  EXPECT_TRUE(crit.critical);
  EXPECT_FLOAT_EQ(crit.damage, 20);
  // The chance is still certain here, so only the immunity can keep the damage at 10 instead of
  // 20.
  AttackInstance immune = Resolve(attacker, Target(100, 0, [](Unit& u) { u.immuneToCrit = true; }));
  EXPECT_FALSE(immune.critical);
  EXPECT_FLOAT_EQ(immune.damage, 10);
}

// One row of the shield table: the attack and the target's shield first, then the expected split.
// The target has 100 hit points, so no row can kill.
struct SplitCase {
  const char* name;
  float damage, shield;
  float pierce;
  bool shieldOnly;
  float damageShield, damageHP;
  bool pierced;
};
// A failing case names itself rather than printing its bytes.
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

// Joins the fixture's helpers with the parameter interface, which lets TEST_P use Attacker, Target
// and Resolve for each row.
class ShieldSplit : public AttackResolution, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(ShieldSplit, DividesDamageBetweenShieldAndHitPoints) {
  const SplitCase& c = GetParam();
  Unit* attacker = Attacker(c.damage, [&](Unit& u) {
    u.stats[0].shieldPierce = c.pierce;
    u.stats[0].damageShieldOnly = c.shieldOnly;
  });
  AttackInstance attack = Resolve(attacker, Target(100, c.shield));
  // The total stays the full damage even where part of it is lost, as when a shield-only attack of
  // 30 meets a shield of 20.
  EXPECT_FLOAT_EQ(attack.damage, c.damage);
  EXPECT_FLOAT_EQ(attack.damageShield, c.damageShield);
  EXPECT_FLOAT_EQ(attack.damageHP, c.damageHP);
  EXPECT_EQ(attack.pierceShield, c.pierced);
  EXPECT_FALSE(attack.destroy);
}

// A hit of 30 on a shield of 20 spends 20 there and passes 10 on. Piercing sends all 30 to the hit
// points, but counts as a pierce only if there is a shield. A shield-only attack that pierces does
// nothing at all: it skips the shield and may not touch the hit points.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShieldSplit,
    ::testing::Values(SplitCase{"ShieldTakesItsShare", 30, 20, 0, false, 20, 10, false},
                      SplitCase{"PierceSkipsTheShield", 30, 20, 1.01f, false, 0, 30, true},
                      SplitCase{"ShieldAbsorbsSmallHits", 15, 20, 0, false, 15, 0, false},
                      SplitCase{"EqualToShieldGoesToTheShield", 20, 20, 0, false, 20, 0, false},
                      SplitCase{"NoShieldNothingToPierce", 30, 0, 1.01f, false, 0, 30, false},
                      SplitCase{"ShieldOnlyNeverHurts", 30, 20, 0, true, 20, 0, false},
                      SplitCase{"ShieldOnlyEvenAfterPierce", 30, 20, 1.01f, true, 0, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AttackResolution, KillingBlowRollsNoEffects) {
  Unit* attacker = Attacker(10, [](Unit& u) {
    u.stats[0].stun = Stun(1.01f, 2);
    u.stats[0].slow = Slow(0.5f, 2);
    u.stats[0].dot = Dot(3, 1, 1);
    u.stats[0].shieldBreak = 1.01f;
  });
  Unit* target = Target(10, 0, [](Unit& u) { u.defaultShield = 0; });
  AttackInstance attack = Resolve(attacker, target);
  // Damage equal to the remaining hit points, 10 against 10, already kills. Effects are then
  // skipped although their chances are certain.
  EXPECT_TRUE(attack.destroy);
  EXPECT_FALSE(attack.stunned || attack.slowed || attack.dotted || attack.breakShield);

  // One point short of the kill, everything applies.
  target->HP = 11;
  // Gives the target a shield capacity for the shield break to act on; the current shield is not
  // changed.
  target->defaultShield = 5;
  AttackInstance wound = Resolve(attacker, target);
  EXPECT_FALSE(wound.destroy);
  EXPECT_TRUE(wound.stunned && wound.slowed && wound.dotted && wound.breakShield);
  EXPECT_FLOAT_EQ(wound.stun.duration, 2);
  // Lasting 3 seconds with a tick each second of 1 damage makes 3 in total.
  EXPECT_FLOAT_EQ(wound.dot.GetTotalDamage(), 3);
}

TEST_F(AttackResolution, InstantKillLeavesTheShieldAlone) {
  Unit* attacker = Attacker(1, [](Unit& u) { u.stats[0].instantKill = InstantKill(1.01f, 0.5f); });
  Unit* target = Target(100, 20);
  // 40 of 100 is a ratio of 0.4, below the limit of 0.5 given to InstantKill. The attack's own
  // damage of 1 is replaced by the 40 that are left.
  target->HP = 40;
  AttackInstance attack = Resolve(attacker, target);
  EXPECT_TRUE(attack.instantKill);
  EXPECT_TRUE(attack.destroy);
  EXPECT_FLOAT_EQ(attack.damage, 40);
  EXPECT_FLOAT_EQ(attack.damageHP, 40);
  EXPECT_FLOAT_EQ(attack.damageShield, 0);
  // Process only decides the outcome; the target changes when ApplyEffect is called. The shield of
  // 20 must survive although the unit dies.
  target->ApplyEffect(attack);
  EXPECT_TRUE(target->destroyed);
  EXPECT_FLOAT_EQ(target->shield, 20);
}

TEST_F(AttackResolution, ImmunitiesBlockStunAndSlowButNotDamageOverTime) {
  Unit* attacker = Attacker(1, [](Unit& u) {
    u.stats[0].stun = Stun(1.01f, 2);
    u.stats[0].slow = Slow(0.5f, 2);
    u.stats[0].dot = Dot(3, 1, 1);
  });
  Unit* target = Target(100, 0, [](Unit& u) {
    u.immuneToStun = true;
    u.immuneToSlow = true;
  });
  AttackInstance attack = Resolve(attacker, target);
  EXPECT_FALSE(attack.stunned);
  EXPECT_FALSE(attack.slowed);
  // Each immunity covers its own effect, so being immune to stun and slow does not stop damage
  // over time.
  EXPECT_TRUE(attack.dotted);
}

TEST_F(AttackResolution, ImmunityToDamageOverTimeBlocksOnlyThePoison) {
  Unit* attacker = Attacker(5, [](Unit& u) {
    u.stats[0].slow = Slow(0.5f, 2);
    u.stats[0].dot = Dot(3, 1, 1);
  });
  Unit* target = Target(100, 0, [](Unit& u) { u.immuneToDot = true; });
  AttackInstance attack = Resolve(attacker, target);
  EXPECT_FALSE(attack.dotted);
  EXPECT_TRUE(attack.slowed);
  EXPECT_FLOAT_EQ(attack.damage, 5);
}

TEST_F(AttackResolution, ResolvesOnlyOnce) {
  Unit* attacker = MakeUnit([](Unit& u) { u.stats[0].projectileDamageMax = 50; });
  AttackInstance attack = Resolve(attacker, Target(100));
  float first = attack.damage;
  // Another seed makes a second roll visible. With the same seed a repeated resolution would give
  // the same damage, and the test would pass even if Process ran twice.
  engine::Random::Seed(kSeed + 1);
  attack.Process();
  EXPECT_FLOAT_EQ(attack.damage, first);
}

// Without a source there is nothing to roll, so Process marks the attack as done and leaves the
// values given by the caller alone. A missing target, in the next test, counts as a miss instead.
TEST_F(AttackResolution, AttackWithoutASourceKeepsItsValues) {
  AttackInstance attack(nullptr, Target(100));
  attack.damageHP = 12;
  attack.Process();
  EXPECT_TRUE(attack.processed);
  EXPECT_FLOAT_EQ(attack.damageHP, 12);
  EXPECT_FALSE(attack.missed);
}

TEST_F(AttackResolution, AttackOnAVanishedTargetMisses) {
  AttackInstance attack(Attacker(5), nullptr);
  attack.Process();
  EXPECT_TRUE(attack.missed);
}

TEST_F(AttackResolution, ArmourScalesDamage) {
  DamageTable::damageTypeList.resize(3);
  DamageTable::armorTypeList.resize(3);
  // An armour's modifiers are indexed by damage type: type 1 against armour 2 takes 0.5, so 10
  // damage becomes 5.
  DamageTable::armorTypeList[2].modifiers = {1, 0.5f, 2};
  Unit* attacker = Attacker(10, [](Unit& u) { u.damageType = 1; });
  AttackInstance attack = Resolve(attacker, Target(100, 0, [](Unit& u) { u.armorType = 2; }));
  EXPECT_FLOAT_EQ(attack.damage, 5);
}

TEST(DamageTableLookup, AnswersOneOutsideTheTables) {
  DamageTable::damageTypeList.resize(3);
  DamageTable::armorTypeList.resize(3);
  DamageTable::armorTypeList[0].modifiers = {0.9f, 1, 1};
  DamageTable::armorTypeList[1].modifiers = {1};  // shorter than the damage list
  DamageTable::armorTypeList[2].modifiers = {1, 0.5f, 2};
  struct Case {
    int armor, damage;
    float expected;
  };
  // Numbers past the end of either list answer 1, and so does a row too short for the damage type.
  // Negative numbers count as 0: armour -1 with damage -4 reads the first entry of the first row,
  // 0.9.
  for (const Case& c : {Case{2, 1, 0.5f}, Case{2, 2, 2}, Case{2, 7, 1}, Case{5, 0, 1}, Case{-1, -4, 0.9f},
                        Case{1, 2, 1}})
    EXPECT_FLOAT_EQ(DamageTable::GetModifier(c.armor, c.damage), c.expected) << c.armor << " vs " << c.damage;
  // The lists are static and this test has no fixture to reset them, so they must be emptied here
  // or later tests would use these modifiers. Empty lists also answer 1.
  DamageTable::damageTypeList.clear();
  DamageTable::armorTypeList.clear();
  EXPECT_FLOAT_EQ(DamageTable::GetModifier(0, 0), 1);
}

TEST_F(AttackResolution, AbilityAttacksSkipHitShieldAndImmunities) {
  DamageTable::damageTypeList.resize(2);
  DamageTable::armorTypeList.resize(3);
  DamageTable::armorTypeList[2].modifiers = {1, 0.5f};
  Unit* caster = Attacker(1);
  Unit* target = Target(100, 30, [](Unit& u) {
    u.armorType = 2;
    u.immuneToStun = true;
  });
  Buff buff;
  buff.damageType = 1;
  buff.reducedHealth = -20;
  buff.stunLength = 2;
  buff.dotLength = 3;
  buff.dotFrequency = 1;
  buff.dotDamage = 4;
  // This constructor works out the result from the buff itself, which is why Process is not
  // called. A health change of -20 becomes damage of 20, and the armour modifier of 0.5 halves it
  // to 10.
  AttackInstance attack(caster, target, nullptr, buff, -3);
  EXPECT_FALSE(attack.processed);
  EXPECT_FLOAT_EQ(attack.damageHP, 10);
  EXPECT_FLOAT_EQ(attack.damageShield, 0);
  // Ability damage is held in damageHP alone; the weapon total stays 0.
  EXPECT_FLOAT_EQ(attack.damage, 0);
  EXPECT_FLOAT_EQ(attack.damageDrain, -3);
  EXPECT_TRUE(attack.stunned);
  EXPECT_FLOAT_EQ(attack.stun.chance, 1);
  EXPECT_TRUE(attack.dotted);
  // 3 seconds with one tick a second of 4 damage makes 12. None of it has been dealt when the hit
  // points are read below, so they are 100 - 10 = 90.
  EXPECT_FLOAT_EQ(attack.dot.GetTotalDamage(), 12);
  target->ApplyEffect(attack);
  EXPECT_TRUE(target->stunned);
  EXPECT_FLOAT_EQ(target->shield, 30);
  EXPECT_FLOAT_EQ(target->HP, 90);
}

TEST(DamageTableData, AuthoredTableIsCompleteAndBilingual) {
  std::ifstream file(std::string(VANTOR_SOURCE_DIR) + "/data/DB_Vantor/DamageTableDB.json");
  ASSERT_TRUE(file) << "data/DB_Vantor/DamageTableDB.json is missing";
  nlohmann::json root = nlohmann::json::parse(file);
  ASSERT_TRUE(root["components"].is_array());
  nlohmann::json holder = root["components"][0];
  EXPECT_EQ(holder["type"], "DamageTableDB");
  // The type names the component and is not one of its fields, so it is removed before the rest is
  // loaded into the object.
  holder.erase("type");
  DamageTableDB db;
  std::vector<engine::FieldError> errors;
  engine::Fields::LoadObject(holder, "/components/0", db, errors, {});
  // Lists all load errors with their place in the file before the assertions below can end the
  // test.
  for (const auto& e : errors) ADD_FAILURE() << e.pointer << ": " << e.message;
  ASSERT_GE(db.damageTypeList.size(), 4u);
  ASSERT_GE(db.armorTypeList.size(), 4u);
  for (size_t i = 0; i < db.damageTypeList.size(); ++i) {
    // Units refer to types by number and lookups use that number as an index, so an ID that
    // differs from its position would point at the wrong row.
    EXPECT_EQ(db.damageTypeList[i].ID, static_cast<int>(i));
    EXPECT_FALSE(db.damageTypeList[i].name.empty());
    EXPECT_FALSE(db.damageTypeList[i].nameMaori.empty());
  }
  for (size_t i = 0; i < db.armorTypeList.size(); ++i) {
    const ArmorType& armor = db.armorTypeList[i];
    EXPECT_EQ(armor.ID, static_cast<int>(i));
    EXPECT_FALSE(armor.nameMaori.empty());
    // A short row would raise no error in play, since the lookup answers 1 for missing entries.
    // Adding a damage type therefore means adding a modifier to each armour.
    EXPECT_EQ(armor.modifiers.size(), db.damageTypeList.size()) << armor.name;
    for (float m : armor.modifiers) EXPECT_GT(m, 0) << armor.name;
  }
}

}  // namespace

namespace {

class DamageTableLoading : public UnitTestWorld {
 protected:
  void SetUp() override {
    UnitTestWorld::SetUp();
    engine::DataFolder::SetRoot(std::string(VANTOR_SOURCE_DIR) + "/data");
    // Drops what earlier tests have loaded, so the table is read from the folder set above.
    // TearDown clears again so that later tests do not inherit it.
    engine::Resources::Clear();
  }
  void TearDown() override {
    engine::Resources::Clear();
    UnitTestWorld::TearDown();
  }
};

TEST_F(DamageTableLoading, LevelTableLoadsTheAuthoredTypes) {
  EXPECT_FLOAT_EQ(DamageTable::GetModifier(2, 2), 1);  // nothing loaded yet
  // Adding the component loads the table at once; the checks that follow run without a frame.
  world.CreateObject("DamageTable")->AddComponent<DamageTable>();
  EXPECT_TRUE(engine::Resources::Errors("DB_Vantor/DamageTableDB").empty());
  ASSERT_EQ(DamageTable::damageTypeList.size(), 4u);
  ASSERT_EQ(DamageTable::armorTypeList.size(), 5u);
  EXPECT_EQ(DamageTable::damageTypeList[1].nameMaori, "Wero");
  EXPECT_FLOAT_EQ(DamageTable::GetModifier(1, 1), 1.5f);   // pierce against light armour
  EXPECT_FLOAT_EQ(DamageTable::GetModifier(2, 2), 1.5f);   // magic against heavy armour
  EXPECT_FLOAT_EQ(DamageTable::GetModifier(3, 2), 1.75f);  // magic against a spirit
  EXPECT_FLOAT_EQ(DamageTable::GetModifier(2, 1), 0.25f);  // pierce against heavy armour
  EXPECT_FLOAT_EQ(DamageTable::GetModifier(4, 2), 0.25f);  // magic against the mist-born
  // Armour 9 lies past the five loaded types, so the answer is the neutral 1.
  EXPECT_FLOAT_EQ(DamageTable::GetModifier(9, 2), 1);
}

TEST_F(DamageTableLoading, MissingTableLeavesEveryModifierAtOne) {
  // A folder without the table, used in place of the data folder from SetUp.
  engine::DataFolder::SetRoot(std::string(VANTOR_SOURCE_DIR) + "/tests");
  // Has to exist before the component is added, since the error is logged during loading.
  engine::LogCapture log;
  world.CreateObject("DamageTable")->AddComponent<DamageTable>();
  EXPECT_TRUE(log.Contains("DamageTableDB", engine::LogLevel::Error));
  // With the table missing, attacks still resolve, at unscaled damage.
  EXPECT_FLOAT_EQ(DamageTable::GetModifier(1, 1), 1);
}

}  // namespace
