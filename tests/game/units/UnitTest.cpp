// Unit creation, damage and healing entry points, buffs and stat getters.
#include <gtest/gtest.h>

#include "UnitTestWorld.hpp"
#include "engine/render/SpriteRenderer.hpp"

using namespace Vantor;
using units_test::UnitTestWorld;

namespace {

// The tests here build a live unit through MakeUnit, call one entry point and read the unit's
// public fields directly. MakeUnit copies a template and then calls Init, so whatever the
// configure callback sets is in place before creation, while later writes touch the live copy
// alone. Few tests step the world, since most of the results are due within the call itself.
class UnitBehaviour : public UnitTestWorld {};

// Stands in for a special ability: the unit only copies whatever component its stat names.
class FakeAbility : public engine::Component {
  ENGINE_COMPONENT(FakeAbility)
  int power = 0;
};

TEST_F(UnitBehaviour, CreationCopiesItsAbilitiesAsInactiveChildren) {
  auto abilityTemplate = engine::GameObject::CreateTemplate("Haka");
  auto* ability = abilityTemplate->AddComponent<FakeAbility>();
  ability->power = 3;
  Unit* unit = MakeUnit([&](Unit& u) {
    u.stats[0].unitAbilities.emplace_back();
    // The stat names its ability by component id. The template's id goes in here, and creation
    // must swap it for the id of the unit's own copy, or the unit would refer to the shared
    // template.
    u.stats[0].unitAbilities[0].SetId(ability->id());
  });
  ASSERT_EQ(unit->gameObject()->childCount(), 1);
  engine::GameObject* copy = unit->gameObject()->GetChild(0);
  EXPECT_FALSE(copy->activeSelf());
  auto* own = copy->GetComponent<FakeAbility>();
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->power, 3);
  EXPECT_EQ(unit->stats[0].unitAbilities[0].id(), own->id());
}

TEST_F(UnitBehaviour, CreationMakesTheUnitItsOwnShootPoint) {
  // No shoot point is configured, so creation has to supply one: the unit's own object.
  Unit* unit = MakeUnit();
  ASSERT_EQ(unit->GetShootPointCount(), 1);
  EXPECT_EQ(unit->shootPoints[0].get(), unit->gameObject());
  EXPECT_EQ(unit->thisObj.get(), unit->gameObject());
}

TEST_F(UnitBehaviour, InitRestoresHitPointsShieldAndClearsState) {
  // The perk terms must be set before MakeUnit, because Init runs inside it and adds them to a
  // tower's defaults: 20 + 5 = 25 hit points and 10 + 2 = 12 shield.
  TowerPerks().HP = 5;
  TowerPerks().shield = 2;
  Unit* unit = MakeUnit([](Unit& u) {
    u.isTower = true;
    u.defaultHP = 20;
    u.defaultShield = 10;
  });
  EXPECT_FLOAT_EQ(unit->HP, 25);
  EXPECT_FLOAT_EQ(unit->shield, 12);
  Buff buff;
  buff.bonusDodgeChance = 0.2f;
  unit->Buff(buff);
  unit->ApplySlow(Slow(0.5f, 10));
  // The delay of 5 keeps the object in play, so Init can still bring the unit back. No frame is
  // stepped before that.
  unit->Destroyed(5);
  unit->Init();
  EXPECT_FALSE(unit->destroyed);
  EXPECT_TRUE(unit->activeBuffList.empty());
  EXPECT_FLOAT_EQ(unit->bonusDodgeChance, 0);
  EXPECT_FLOAT_EQ(unit->slowMultiplier, 1);
}

TEST_F(UnitBehaviour, AttackWithNoDamageStillDestroysAUnitAtZero) {
  Unit* unit = MakeUnit();
  // Writing HP directly passes by the damage code, so the unit is not yet marked destroyed.
  // ApplyEffect must notice the zero by itself, even with an attack that takes nothing.
  unit->HP = 0;
  unit->ApplyEffect(AttackInstance{});
  EXPECT_TRUE(unit->destroyed);
}

TEST_F(UnitBehaviour, KillingAttackAppliesNoEffects) {
  Unit* unit = MakeUnit([](Unit& u) { u.defaultShield = 10; });
  AttackInstance attack;
  // A destroying attack ends before the effects that are also set below. Had the shield break been
  // applied, defaultShield would have dropped from 10 to 0.
  attack.destroy = true;
  attack.breakShield = true;
  attack.stunned = true;
  attack.stun = Stun(1, 3);
  attack.slowed = true;
  attack.slow = Slow(0.5f, 3);
  unit->ApplyEffect(attack);
  EXPECT_TRUE(unit->destroyed);
  EXPECT_FALSE(unit->stunned);
  EXPECT_FLOAT_EQ(unit->slowMultiplier, 1);
  EXPECT_FLOAT_EQ(unit->defaultShield, 10);
}

TEST_F(UnitBehaviour, MissesAndDeadUnitsIgnoreAttacks) {
  Unit* unit = MakeUnit();
  AttackInstance attack;
  attack.damageHP = 4;
  attack.missed = true;
  unit->ApplyEffect(attack);
  EXPECT_FLOAT_EQ(unit->HP, 10);
  attack.missed = false;
  // Only the flag is set, without calling Destroyed, so the object stays in play and the test
  // isolates the check that ApplyEffect makes on it.
  unit->destroyed = true;
  unit->ApplyEffect(attack);
  EXPECT_FLOAT_EQ(unit->HP, 10);
  unit->ApplyDamage(4);  // direct damage does not ask
  EXPECT_FLOAT_EQ(unit->HP, 6);
}

TEST_F(UnitBehaviour, AttackSplitsBetweenShieldAndHitPointsAndStartsEffects) {
  Unit* unit = MakeUnit([](Unit& u) {
    u.defaultHP = 100;
    u.defaultShield = 20;
  });
  // The attack carries separate amounts for shield and hit points, and each comes off its own
  // pool: 20 - 20 = 0 shield and 100 - 10 = 90 hit points.
  AttackInstance attack;
  attack.damageShield = 20;
  attack.damageHP = 10;
  attack.stunned = true;
  attack.stun = Stun(1, 2);
  attack.slowed = true;
  attack.slow = Slow(0.4f, 2);
  attack.dotted = true;
  attack.dot = Dot(2, 1, 1);
  unit->ApplyEffect(attack);
  EXPECT_FLOAT_EQ(unit->shield, 0);
  EXPECT_FLOAT_EQ(unit->HP, 90);
  EXPECT_TRUE(unit->stunned);
  EXPECT_FLOAT_EQ(unit->slowMultiplier, 0.4f);
  EXPECT_EQ(unit->_activeDots.size(), 1u);
}

TEST_F(UnitBehaviour, DamageIsReportedOnTheHub) {
  Unit* unit = MakeUnit();
  std::vector<Unit*> reported;
  ::Vantor::Vantor::onUnitDamagedE.Subscribe(*unit, [&](Unit* u) { reported.push_back(u); });
  // An attack is reported even when it deals no damage, so the unit is listed twice: once for this
  // call and once for DamageHP.
  unit->ApplyEffect(AttackInstance{});
  unit->DamageHP(1);
  unit->RestoreHP(1);  // healing is not damage
  EXPECT_EQ(reported, (std::vector<Unit*>{unit, unit}));
}

TEST_F(UnitBehaviour, HealingStopsAtFullHitPoints) {
  Unit* unit = MakeUnit([](Unit& u) { u.defaultHP = 50; });
  unit->DamageHP(30);
  // 50 - 30 = 20, and 20 + 100 would give 120, so the result shows the cap at defaultHP.
  unit->RestoreHP(100);
  EXPECT_FLOAT_EQ(unit->HP, 50);
}

TEST_F(UnitBehaviour, BuffsFoldByStrongestBonusAndStrongestReduction) {
  Unit* unit = MakeUnit();
  // The unbuffed value is read first, so the checks do not depend on the stat's default.
  float base = unit->GetMeleeDamageMin();
  Buff a, b, c;
  a.bonusMeleeAttackDamage = 5;
  b.bonusMeleeAttackDamage = 3;
  c.reducedMeleeAttackDamage = -4;
  unit->Buff(a);
  unit->Buff(b);
  EXPECT_FLOAT_EQ(unit->GetMeleeDamageMin(), base + 5);
  // Bonuses do not add up: of 5 and 3 only the 5 counts. The strongest reduction is then taken off
  // it, 5 - 4 = 1.
  unit->Buff(c);
  EXPECT_FLOAT_EQ(unit->GetMeleeDamageMin(), base + 1);
  unit->Buff(a);  // already active: its stat change is not added twice
  EXPECT_EQ(unit->activeBuffList.size(), 3u);
  // One UnBuff is enough although the buff was applied twice. With the 5 gone the 3 becomes the
  // strongest bonus, so 3 - 4 = -1.
  unit->UnBuff(a);
  EXPECT_FLOAT_EQ(unit->GetMeleeDamageMin(), base - 1);
  // This drops the stat changes but leaves the list alone, so the two remaining buffs are still
  // counted as active.
  unit->ClearBuffStats();
  EXPECT_FLOAT_EQ(unit->GetMeleeDamageMin(), base);
  EXPECT_EQ(unit->activeBuffList.size(), 2u);
}

TEST_F(UnitBehaviour, BuffHealAndDamageScaleWithArmourAndFrameTime) {
  DamageTable::damageTypeList.resize(2);
  DamageTable::armorTypeList.resize(2);
  // An armour's modifiers are indexed by damage type. Armour 1 takes type 0 in full and type 1 at
  // half, so the buff's 20 becomes 10. The tables are static, which is why the fixture clears them
  // around each test.
  DamageTable::armorTypeList[1].modifiers = {1, 0.5f};
  Unit* unit = MakeUnit([](Unit& u) {
    u.defaultHP = 100;
    u.armorType = 1;
  });
  Buff hurt;
  hurt.damageType = 1;
  hurt.reducedHealth = -20;
  unit->Buff(hurt);
  EXPECT_FLOAT_EQ(unit->HP, 90);
  // The step gives the next call a frame time to scale by. It takes no hit points itself: the
  // total loss afterwards is one frame's share.
  world.Run(1, units_test::kFrame);
  unit->BuffImapct(hurt, true);  // over time: one frame's share every call
  EXPECT_NEAR(unit->HP, 90 - 10 * units_test::kFrame, 1e-4f);
}

TEST_F(UnitBehaviour, DeadUnitsTakeNoBuffs) {
  Unit* unit = MakeUnit();
  unit->destroyed = true;
  Buff buff;
  buff.stunLength = 2;
  buff.bonusDodgeChance = 0.5f;
  unit->Buff(buff);
  EXPECT_FALSE(unit->stunned);
  EXPECT_TRUE(unit->activeBuffList.empty());
}

TEST_F(UnitBehaviour, GettersStayWithinTheirBounds) {
  Unit* unit = MakeUnit([](Unit& u) { u.moveSpeed = 10; });
  Buff fast;
  fast.bonusMeleeAttackSpeed = 5;
  fast.bonusProjectileAttackSpeed = 5;
  fast.bonusMoveSpeed = 1;
  // A reduction far larger than the damage shows that the getter stops at 0 instead of going
  // negative.
  fast.reducedMeleeAttackDamage = -100;
  unit->Buff(fast);
  EXPECT_FLOAT_EQ(unit->GetMeleeCoolDown(), 0.05f);
  EXPECT_FLOAT_EQ(unit->GetProjectileCoolDown(), 0.05f);
  EXPECT_FLOAT_EQ(unit->GetMoveSpeed(), 15);
  EXPECT_FLOAT_EQ(unit->GetMeleeDamageMin(), 0);
  Buff slow;
  slow.reducedMoveSpeed = -0.5f;
  // The fast buff must go first, or its bonus would be folded together with the reduction. Alone,
  // the reduction halves the speed: 10 * (1 - 0.5) = 5.
  unit->ResetBuff();
  unit->Buff(slow);
  EXPECT_FLOAT_EQ(unit->GetMoveSpeed(), 5);
}

TEST_F(UnitBehaviour, TowerPerkTermsEnterOnlyTowerStats) {
  TowerPerks().stats.aoeRadius = 2;
  TowerPerks().stats.crit.chance = 0.1f;
  TowerPerks().stats.projectileRange = 3;
  // Both units see the same perks and differ only in isTower. The tower's range is the default 10
  // plus the perk's 3.
  Unit* creep = MakeUnit();
  Unit* tower = MakeUnit([](Unit& u) { u.isTower = true; });
  EXPECT_FLOAT_EQ(creep->GetAOERadius(), 0);
  EXPECT_FLOAT_EQ(tower->GetAOERadius(), 2);
  EXPECT_FLOAT_EQ(tower->GetCritChance(), 0.1f);
  EXPECT_FLOAT_EQ(tower->GetProjectileRange(), 13);
  EXPECT_FLOAT_EQ(creep->GetPerkMulRange(), 0);
  EXPECT_FLOAT_EQ(tower->GetPerkMulProjectileDamage(), 0);
}

TEST_F(UnitBehaviour, GroundingLeavesAUnitThatDoesNotFlyAlone) {
  Unit* unit = MakeUnit();
  unit->gameObject()->SetLayer(::Vantor::Vantor::GetLayerCreep());
  unit->ApplyGrounded(3);
  EXPECT_EQ(unit->gameObject()->layer(), ::Vantor::Vantor::GetLayerCreep());
  // No routine may be left waiting either, as there is no flying layer to go back to.
  EXPECT_EQ(world.scheduler().ActiveCount(), 0);
}

TEST_F(UnitBehaviour, TargetPriorityWrapsBothWays) {
  Unit* unit = MakeUnit();
  EXPECT_EQ(unit->targetPriority, Unit::_TargetPriority::Random);
  unit->IterateTargetPriority(1);
  EXPECT_EQ(unit->targetPriority, Unit::_TargetPriority::Nearest);
  unit->IterateTargetPriority(-1);
  EXPECT_EQ(unit->targetPriority, Unit::_TargetPriority::Random);
}

TEST_F(UnitBehaviour, TextsAppearJustAboveTheTargetPoint) {
  auto point = engine::GameObject::CreateTemplate("Chest");
  Unit* unit = MakeUnit();
  unit->transform().SetPosition({1, 0, 2});
  // Without a target point the unit's own object serves as the target.
  EXPECT_EQ(unit->GetTargetT(), unit->gameObject());
  engine::GameObject* chest = world.CreateObject("Chest");
  chest->transform().SetPosition({1, 1, 2});
  unit->targetPoint = chest;
  // The text takes the target point's position and adds 0.05 to its height.
  EXPECT_EQ(unit->GetTextOverlayPos(), engine::Vec3(1, 1.05f, 2));
}

TEST_F(UnitBehaviour, UnitWithoutStatsReadsDefaults) {
  // MakeUnit adds one stat level before it calls this, so the list has to be emptied here.
  Unit* unit = MakeUnit([](Unit& u) { u.stats.clear(); });
  EXPECT_FLOAT_EQ(unit->GetProjectileRange(), 10);
  EXPECT_FLOAT_EQ(unit->GetHit(), 1);
  // An index beyond the list must give the default as well, not read past the end.
  unit->currentActiveStat = 7;
  EXPECT_FLOAT_EQ(unit->GetMeleeCoolDown(), 1);
}

}  // namespace

namespace {

TEST_F(UnitBehaviour, SpriteIsSortedByDepth) {
  Unit* plain = MakeUnit();
  EXPECT_FALSE(plain->_sprite);
  // The sprite is found when the unit is created, so the template carries it.
  auto source = engine::GameObject::CreateTemplate("Toa");
  // This template does not go through MakeUnit, so it needs its stat level added by hand.
  source->AddComponent<Unit>()->stats.emplace_back();
  source->AddComponent<engine::SpriteRenderer>();
  Unit* drawn = world.Instantiate(*source)->GetComponent<Unit>();
  drawn->transform().SetPosition({0, 0, 1.5f});
  world.Run(1, units_test::kFrame);
  // The order is the depth times -100, so a unit at depth 1.5 gets -150 and a nearer one, with
  // smaller z, a higher number.
  EXPECT_EQ(drawn->gameObject()->GetComponent<engine::SpriteRenderer>()->sortingOrder, -150);
  drawn->_sortOrderModifier = 20;
  // The order is worked out again as frames run, so a new modifier shows after one step. It is
  // subtracted: -150 - 20 = -170.
  world.Run(1, units_test::kFrame);
  EXPECT_EQ(drawn->gameObject()->GetComponent<engine::SpriteRenderer>()->sortingOrder, -170);
}

}  // namespace
