// Status effects, regeneration and bonuses over game time, stepped in fixed frames.
#include <gtest/gtest.h>

#include "UnitTestWorld.hpp"
#include "game/creeps/UnitCreep.hpp"

using namespace Vantor;
using units_test::kFrame;
using units_test::UnitTestWorld;

namespace {

// A frame and a half: routines resume in the frame after their time has come.
constexpr float kSlack = 1.5f * kFrame;
// The stun counts down frame by frame and notices the end one frame later; rounding may add a frame.
constexpr float kStunSlack = 2.5f * kFrame;

// These tests start an effect and then step the world, checking just before and just after the
// moment it should end, or measuring the time with SecondsUntil or TickTimes. Effects run as
// routines on the unit's object, so deactivating the object cuts them short, and Init then has to
// undo what they left behind. Where a unit may be destroyed during the run, an engine::Ref is held
// in place of the raw pointer.
class UnitTiming : public UnitTestWorld {};

TEST_F(UnitTiming, ShorterStunReplacesTheRemainingTime) {
  Unit* unit = MakeUnit();
  unit->ApplyStun(3);
  EXPECT_TRUE(unit->stunned);
  RunSeconds(1);
  // Two seconds of the first stun are left here. The new stun wins although it is shorter, and the
  // time is measured from this call.
  unit->ApplyStun(0.5f);
  float stunnedFor = SecondsUntil([&] { return !unit->stunned; });
  EXPECT_NEAR(stunnedFor, 0.5f, kStunSlack);
}

TEST_F(UnitTiming, LongerStunExtendsTheSameStun) {
  Unit* unit = MakeUnit();
  unit->ApplyStun(1);
  RunSeconds(0.5f);
  unit->ApplyStun(2);
  float stunnedFor = SecondsUntil([&] { return !unit->stunned; });
  // The new length replaces the half second that was left; adding them would give 2.5.
  EXPECT_NEAR(stunnedFor, 2, kStunSlack);
}

TEST_F(UnitTiming, OverlappingSlowsHoldTheSmallestFactorUntilTheLastEnds) {
  Unit* unit = MakeUnit();
  unit->ApplySlow(Slow(0.5f, 2));
  unit->ApplySlow(Slow(0.8f, 5));
  EXPECT_FLOAT_EQ(unit->slowMultiplier, 0.5f);
  RunSeconds(3);  // the 0.5 slow has ended, but the factor never rises while a slow remains
  EXPECT_FLOAT_EQ(unit->slowMultiplier, 0.5f);
  EXPECT_EQ(unit->slowEffectList.size(), 1u);
  // This brings the clock to 4.9 seconds, just before the slow of 5 seconds ends. The next step
  // passes it, and only with the list empty does the factor return to 1.
  RunSeconds(1.9f);
  EXPECT_FLOAT_EQ(unit->slowMultiplier, 0.5f);
  RunSeconds(0.2f);
  EXPECT_FLOAT_EQ(unit->slowMultiplier, 1);
  EXPECT_TRUE(unit->slowEffectList.empty());
}

TEST_F(UnitTiming, ResetSlowForgetsEverySlow) {
  Unit* unit = MakeUnit();
  unit->ApplySlow(Slow(0.4f, 5));
  unit->ResetSlow();
  EXPECT_FLOAT_EQ(unit->slowMultiplier, 1);
  // A weaker slow is used on purpose: the smallest factor holds, so a remembered 0.4 would hide
  // the 0.6.
  unit->ApplySlow(Slow(0.6f, 1));
  EXPECT_FLOAT_EQ(unit->slowMultiplier, 0.6f);
}

// Game times, from the start, at which hit points fell.
std::vector<float> TickTimes(UnitTestWorld& test, Unit* unit, float seconds, const std::function<void(float)>& at = {}) {
  // A tick is seen as a drop in hit points between two frames, so several hits in one frame count
  // once and healing is not recorded. The callback runs after the frame but before the comparison,
  // so damage it deals is counted in that same frame.
  std::vector<float> ticks;
  float start = engine::Time::time();
  float last = unit->HP;
  while (engine::Time::time() - start < seconds) {
    test.world.Run(1, kFrame);
    float now = engine::Time::time() - start;
    if (at) at(now);
    if (unit->HP < last) ticks.push_back(now);
    last = unit->HP;
  }
  return ticks;
}

TEST_F(UnitTiming, DotTicksEachIntervalAfterItStarts) {
  Unit* unit = MakeUnit([](Unit& u) { u.defaultHP = 1000; });
  unit->ApplyDot(Dot(3, 1, 10));
  // The first tick comes one interval after the start, not at once, giving ticks at 1, 2 and 3
  // seconds. The window of 6 seconds leaves room for a wrong fourth one to show.
  std::vector<float> ticks = TickTimes(*this, unit, 6);
  ASSERT_EQ(ticks.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(ticks[i], i + 1.0f, kSlack);
  EXPECT_FLOAT_EQ(unit->HP, 970);
  EXPECT_TRUE(unit->_activeDots.empty());
}

TEST_F(UnitTiming, DotTicksOnlyWholeIntervals) {
  Unit* unit = MakeUnit([](Unit& u) { u.defaultHP = 1000; });
  // A length of 2.5 holds two whole intervals, so ticks fall at 1 and 2 seconds and the last half
  // second deals nothing.
  unit->ApplyDot(Dot(2.5f, 1, 10));
  EXPECT_EQ(TickTimes(*this, unit, 5).size(), 2u);
}

TEST_F(UnitTiming, BuffWithAnEqualDotRestartsItsTicksInsteadOfAddingOne) {
  Unit* unit = MakeUnit([](Unit& u) { u.defaultHP = 1000; });
  unit->ApplyDot(Dot(3, 1, 10));
  Buff buff;
  buff.dotLength = 3;
  buff.dotFrequency = 1;
  buff.dotDamage = 10;
  bool applied = false;
  std::vector<float> ticks = TickTimes(*this, unit, 7, [&](float now) {
    // The callback runs every frame, so the flag keeps the buff to one application. By 2.5 seconds
    // two ticks have fallen; the restart grants three more and keeps the rhythm, so they come at
    // 3, 4 and 5 and the total is 5 * 10 = 50.
    if (!applied && now >= 2.5f) {
      unit->Buff(buff);
      applied = true;
      EXPECT_EQ(unit->_activeDots.size(), 1u);
    }
  });
  ASSERT_EQ(ticks.size(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(ticks[i], i + 1.0f, kSlack);
  EXPECT_FLOAT_EQ(unit->HP, 950);
}

TEST_F(UnitTiming, BuffWithADifferentDotStartsItsOwn) {
  Unit* unit = MakeUnit([](Unit& u) { u.defaultHP = 1000; });
  unit->ApplyDot(Dot(3, 1, 10));
  Buff buff;
  // Length and damage differ from the running dot, so this one gets its own record and both deal
  // in full: 3 * 10 and 2 * 1.
  buff.dotLength = 2;
  buff.dotFrequency = 1;
  buff.dotDamage = 1;
  unit->Buff(buff);
  EXPECT_EQ(unit->_activeDots.size(), 2u);
  RunSeconds(4);
  EXPECT_FLOAT_EQ(unit->HP, 1000 - 30 - 2);
}

TEST_F(UnitTiming, DotThatKillsStopsAndDestroys) {
  Unit* unit = MakeUnit([](Unit& u) { u.defaultHP = 15; });
  // The unit is destroyed during this test, so it is watched through a handle that turns empty
  // rather than a pointer that would dangle.
  engine::Ref<Unit> handle(unit);
  unit->ApplyDot(Dot(10, 1, 10));
  float killedAfter = SecondsUntil([&] { return handle->HP <= 0; });
  EXPECT_NEAR(killedAfter, 2, kSlack);
  EXPECT_TRUE(handle->destroyed);
  // The second tick takes 5 down to -5: hit points are not clamped at zero.
  EXPECT_FLOAT_EQ(handle->HP, -5);
  EXPECT_TRUE(handle->_activeDots.empty());
  RunSeconds(0.1f);
  EXPECT_FALSE(handle);  // handed back; made outside a pool, so it is gone
}

// One way of damaging a unit and the wait expected before its hit points rise again, in seconds.
// throughApplyEffect chooses between an attack and a direct DamageHP call.
struct StaggerCase {
  const char* name;
  bool tower;
  float perkStagger;
  bool throughApplyEffect;
  float expected;
};
// A failing case names itself rather than printing its bytes.
void PrintTo(const StaggerCase& c, std::ostream* os) { *os << c.name; }

class UnitStagger : public UnitTestWorld, public ::testing::WithParamInterface<StaggerCase> {};

TEST_P(UnitStagger, RegenerationWaitsOutTheStagger) {
  const StaggerCase& c = GetParam();
  TowerPerks().HPStagger = c.perkStagger;
  Unit* unit = MakeUnit([&](Unit& u) {
    u.isTower = c.tower;
    u.defaultHP = 100;
    u.HPRegenRate = 1;
    u.HPStaggerDuration = 10;
  });
  // Both paths take the same 10 hit points, so only the stagger they start can differ.
  if (c.throughApplyEffect) {
    AttackInstance attack;
    attack.damageHP = 10;
    unit->ApplyEffect(attack);
  } else {
    unit->DamageHP(10);
  }
  ASSERT_FLOAT_EQ(unit->HP, 90);
  float waited = SecondsUntil([&] { return unit->HP > 90; });
  EXPECT_NEAR(waited, c.expected, 2 * kFrame);
}

// The perk shortens the stagger only for a tower hit by an attack: 10 - 3 = 7. Each other case
// lacks one of those conditions and waits the full 10. The last argument turns the case names into
// test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    PerkTerms, UnitStagger,
    ::testing::Values(StaggerCase{"TowerAttackUsesPerkTerm", true, 3, true, 7},
                      StaggerCase{"TowerDirectDamageIgnoresPerkTerm", true, 3, false, 10},
                      StaggerCase{"CreepIgnoresTowerPerkTerm", false, 3, true, 10},
                      StaggerCase{"TowerWithoutPerk", true, 0, true, 10}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UnitTiming, ShieldRegeneratesAfterItsOwnStagger) {
  Unit* unit = MakeUnit([](Unit& u) {
    u.defaultShield = 20;
    u.shieldRegenRate = 10;
    u.shieldStaggerDuration = 1;
  });
  AttackInstance attack;
  attack.damageShield = 15;
  unit->ApplyEffect(attack);
  EXPECT_FLOAT_EQ(unit->shield, 5);
  // At 0.9 seconds the stagger of 1 second still holds the shield at 20 - 15 = 5. At 1.5 seconds
  // it has been refilling for about half a second.
  RunSeconds(0.9f);
  EXPECT_FLOAT_EQ(unit->shield, 5);
  RunSeconds(0.6f);
  EXPECT_GT(unit->shield, 5);
  // Two more seconds at 10 per second would add 20, more than is missing, so the cap is really
  // reached.
  RunSeconds(2);
  EXPECT_FLOAT_EQ(unit->shield, 20);  // capped at full
}

TEST_F(UnitTiming, UnitWithoutShieldNeverRegeneratesOne) {
  // A regeneration rate alone must not create a shield when no defaultShield is set.
  Unit* unit = MakeUnit([](Unit& u) { u.shieldRegenRate = 5; });
  RunSeconds(3);
  EXPECT_FLOAT_EQ(unit->shield, 0);
}

TEST_F(UnitTiming, BrokenShieldNeverComesBack) {
  Unit* unit = MakeUnit([](Unit& u) {
    u.defaultShield = 50;
    u.shieldRegenRate = 10;
  });
  AttackInstance attack;
  attack.damageHP = 1;
  attack.breakShield = true;
  unit->ApplyEffect(attack);
  // Breaking clears the full value as well as the current one, so regeneration has nothing to fill
  // up to.
  EXPECT_FLOAT_EQ(unit->defaultShield, 0);
  EXPECT_FLOAT_EQ(unit->shield, 0);
  RunSeconds(5);
  EXPECT_FLOAT_EQ(unit->shield, 0);
}

TEST_F(UnitTiming, BuffHealthRegenIgnoresStagger) {
  Unit* unit = MakeUnit([](Unit& u) { u.defaultHP = 100; });
  unit->DamageHP(50);
  Buff buff;
  buff.bonusHealthRegen = 10;
  unit->Buff(buff);
  RunSeconds(2);
  // The buff heals from the start, right after the damage: 50 + 2 * 10 = 70. The tolerance of 0.5
  // allows for 0.05 seconds of healing.
  EXPECT_NEAR(unit->HP, 70, 0.5f);
}

TEST_F(UnitTiming, PlayerAbilityBonusesAddUpAndExpireEachOnItsOwn) {
  Unit* unit = MakeUnit();
  float base = unit->GetProjectileRange();
  unit->ABBuffRange(2, 3);
  unit->ABBuffRange(1, 5);
  // Unlike ordinary buffs, these bonuses are summed: 2 + 1 = 3. The first ends at 3 seconds and
  // takes away only its own 2, and the second ends at 5.
  EXPECT_FLOAT_EQ(unit->GetProjectileRange(), base + 3);
  RunSeconds(3.1f);
  EXPECT_FLOAT_EQ(unit->GetProjectileRange(), base + 1);
  RunSeconds(2);
  EXPECT_FLOAT_EQ(unit->GetProjectileRange(), base);
  unit->ABBuffDamage(0.5f, 1);
  unit->ABBuffCooldown(0.25f, 1);
  EXPECT_FLOAT_EQ(unit->dmgABMul, 0.5f);
  EXPECT_FLOAT_EQ(unit->cdABMul, 0.25f);
  RunSeconds(1.1f);
  // The multipliers rest at 0, not 1, as they hold only the sum of the running bonuses.
  EXPECT_FLOAT_EQ(unit->dmgABMul, 0);
  EXPECT_FLOAT_EQ(unit->cdABMul, 0);
}

TEST_F(UnitTiming, ReuseFromThePoolForgetsEffectsCutShort) {
  Unit* unit = MakeUnit([](Unit& u) { u.defaultHP = 1000; });
  unit->ApplyDot(Dot(10, 1, 1));
  unit->ABBuffRange(2, 10);
  RunSeconds(1.5f);
  // What the pool does: deactivation stops every routine midway; Init puts the unit back into play.
  unit->gameObject()->SetActive(false);
  unit->gameObject()->SetActive(true);
  unit->Init();
  // The routine that would have taken the bonus back was stopped, so Init must clear it or the
  // unit would keep it for good.
  EXPECT_FLOAT_EQ(unit->rangeABMul, 0);
  EXPECT_TRUE(unit->_activeDots.empty());
  Buff buff;
  buff.dotLength = 10;
  buff.dotFrequency = 1;
  buff.dotDamage = 1;
  unit->Buff(buff);  // equal to the cut-short dot: it must tick, not reset a dot nobody deals
  RunSeconds(2.1f);
  // Init refilled the unit to 1000, so the two ticks counted here come from the new dot alone.
  EXPECT_FLOAT_EQ(unit->HP, 998);
}

TEST_F(UnitTiming, DotsAfterEndedAndCutShortOnesEachDealTheirOwn) {
  // Ended dots leave their records for the next ones: each new dot must get a record of its own, whether the last
  // one ended on time, dealt nothing and ended as it began, or was cut short by leaving play.
  Unit* unit = MakeUnit([](Unit& u) { u.defaultHP = 1000; });
  unit->ApplyDot(Dot(1, 1, 10));
  RunSeconds(1.1f);
  // A dot of zero length ends at once without dealing its 5, while the one after it is still
  // running when the unit leaves play.
  unit->ApplyDot(Dot(0, 1, 5));
  unit->ApplyDot(Dot(10, 1, 1));
  RunSeconds(0.5f);
  unit->gameObject()->SetActive(false);
  unit->gameObject()->SetActive(true);
  unit->Init();
  ASSERT_FLOAT_EQ(unit->HP, 1000);
  unit->ApplyDot(Dot(3, 1, 10));
  unit->ApplyDot(Dot(2, 1, 1));
  unit->ApplyDot(Dot(0, 1, 5));
  // Three dots were started, but the one of zero length is already off the list before a frame has
  // run.
  EXPECT_EQ(unit->_activeDots.size(), 2u);
  RunSeconds(4);
  EXPECT_FLOAT_EQ(unit->HP, 1000 - 30 - 2);
  EXPECT_TRUE(unit->_activeDots.empty());
}

TEST_F(UnitTiming, DestroyedUnitGoesBackAfterTheDelay) {
  Unit* unit = MakeUnit();
  engine::Ref<Unit> handle(unit);
  unit->Destroyed(2);
  EXPECT_TRUE(unit->destroyed);
  RunSeconds(1.9f);
  ASSERT_TRUE(handle);
  EXPECT_TRUE(handle->gameObject()->activeInHierarchy());
  RunSeconds(0.2f);
  // Not taken from a pool, so handing it back destroys it.
  EXPECT_FALSE(handle);
}

TEST_F(UnitTiming, DestroyedOnAnInactiveUnitOnlyMarksIt) {
  auto effect = engine::GameObject::CreateTemplate("DeathDust");
  // The unit holds a plain pointer to the effect's template, so the local owner has to stay alive
  // for the whole test.
  engine::GameObject* effectTemplate = effect.get();
  Unit* unit = MakeUnit([&](Unit& u) { u.destroyedEffObj = effectTemplate; });
  engine::Ref<Unit> handle(unit);
  unit->gameObject()->SetActive(false);
  // The delayed return needs a routine, and none runs on an inactive object. The unit is therefore
  // marked but never handed back, even after the 2 seconds have passed.
  unit->Destroyed(2);
  EXPECT_TRUE(unit->destroyed);
  EXPECT_NE(world.Find("DeathDust"), nullptr);  // the effect is spawned all the same
  RunSeconds(3);
  ASSERT_TRUE(handle);
  EXPECT_FALSE(handle->gameObject()->activeSelf());
}

TEST_F(UnitTiming, DestructionEffectReturnsAfterItsDuration) {
  auto effect = engine::GameObject::CreateTemplate("DeathDust");
  engine::GameObject* effectTemplate = effect.get();
  Unit* unit = MakeUnit([&](Unit& u) {
    u.destroyedEffObj = effectTemplate;
    u.destroyEffDuration = 1;
  });
  // The unit goes without delay while its effect lasts a second of its own, so the effect's return
  // must not depend on the unit.
  unit->Destroyed(0);
  EXPECT_NE(world.Find("DeathDust"), nullptr);
  RunSeconds(1.2f);
  // The template is still alive here, so this also relies on Find seeing only objects placed in
  // the world.
  EXPECT_EQ(world.Find("DeathDust"), nullptr);
}

TEST_F(UnitTiming, StopsRegeneratingWhilePaused) {
  Unit* unit = MakeUnit([](Unit& u) {
    u.defaultHP = 100;
    u.HPRegenRate = 5;
    // With no stagger, only the stopped clock can hold regeneration back. Once time runs again,
    // one second at 5 per second gives 55.
    u.HPStaggerDuration = 0;
  });
  unit->HP = 50;
  engine::Time::SetTimeScale(0);
  RunSeconds(1);
  EXPECT_FLOAT_EQ(unit->HP, 50);
  engine::Time::SetTimeScale(1);
  RunSeconds(1);
  EXPECT_NEAR(unit->HP, 55, 0.2f);
}

}  // namespace

namespace {

class Grounding : public UnitTestWorld {
 protected:
  // MakeUnit would add a plain Unit, so the flier is built by hand. The qualified call runs
  // exactly the base Init, whichever version UnitCreep may have.
  UnitCreep* Flier() {
    auto source = engine::GameObject::CreateTemplate("Hokioi");
    auto* creep = source->AddComponent<UnitCreep>();
    creep->flying = true;
    creep->stats.emplace_back();
    auto* live = world.Instantiate(*source)->GetComponent<UnitCreep>();
    live->Unit::Init();
    return live;
  }
};

TEST_F(Grounding, FlierWalksTheGroundLayerForTheDuration) {
  UnitCreep* creep = Flier();
  ASSERT_EQ(creep->gameObject()->layer(), ::Vantor::Vantor::GetLayerCreepF());
  creep->ApplyGrounded(2);
  EXPECT_EQ(creep->gameObject()->layer(), ::Vantor::Vantor::GetLayerCreep());
  // Grounding changes the layer but not the flag, which still tells that the unit belongs on the
  // flying layer afterwards.
  EXPECT_TRUE(creep->flying);
  RunSeconds(1.9f);
  EXPECT_EQ(creep->gameObject()->layer(), ::Vantor::Vantor::GetLayerCreep());
  RunSeconds(0.2f);
  EXPECT_EQ(creep->gameObject()->layer(), ::Vantor::Vantor::GetLayerCreepF());
}

TEST_F(Grounding, FlierReusedFromThePoolFliesAgain) {
  UnitCreep* creep = Flier();
  creep->ApplyGrounded(5);
  RunSeconds(1);
  // Deactivation after 1 of the 5 seconds stops the routine that would have restored the layer, so
  // Init has to put the flier back on it.
  creep->gameObject()->SetActive(false);
  creep->gameObject()->SetActive(true);
  creep->Unit::Init();
  EXPECT_EQ(creep->gameObject()->layer(), ::Vantor::Vantor::GetLayerCreepF());
}

}  // namespace
