// Unit special abilities: target filters, dead units, the per-unit refresh, the chance to hit, attackers spawned over
// a duration, sub-abilities, a second start, the clamping of settings that would repeat every frame, and a creep
// casting its periodic heal in its combat tick.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "game/abilities/Unit_Ability.hpp"
#include "game/creeps/LevelTestWorld.hpp"
#include "game/units/UnitAnimation.hpp"

namespace level_test {
namespace {

using Vantor::_CreepType;
using Vantor::Unit;
using Vantor::UnitCreep;

// Gives the tests a level with one path, plus factories for ability templates, cast instances and
// creeps. Tests build a template, take an instance from the pool, place creeps around the origin,
// call StartAOE and then let time run.
class UnitAbilityTest : public LevelTestWorld {
 protected:
  // The base has to be set up first, since the level and the path are made in its world.
  void SetUp() override {
    LevelTestWorld::SetUp();
    MakeLevel(20);
    path = MakePath("Path", {{-50, 0, 0}, {50, 0, 0}});
  }

  /// An ability template named `name` configured by `configure` (a sphere of radius 3 on attackers by default).
  engine::GameObject* AbilityKind(const std::string& name, const std::function<void(Unit_Ability&)>& configure) {
    auto source = engine::GameObject::CreateTemplate(name);
    auto* ability = source->AddComponent<Unit_Ability>();
    ability->EffectSizeAsRadius = {3, 0, 0};
    ability->AttachToParent = false;
    // Runs after the defaults above, so a test can override the radius or the attachment.
    configure(*ability);
    // The plain pointer is taken before the move empties `source`. The fixture keeps ownership, so
    // the template stays alive for as long as the test may spawn from it.
    engine::GameObject* raw = source.get();
    abilityKinds_.push_back(std::move(source));
    return raw;
  }
  /// A cast instance of `kind` from the pool, standing at `at`.
  Unit_Ability* Instance(engine::GameObject* kind, const engine::Vec3& at = {0, 0, 0}) {
    engine::GameObject* object = Vantor::ObjectPoolManager::Spawn(kind, at, engine::Quaternion::identity, -1, 2);
    auto* ability = object->GetComponent<Unit_Ability>();
    // No caster is passed: these casts act from where they stand.
    ability->Init(nullptr);
    return ability;
  }
  /// An attacker standing still at `at` with `hp` of 100 hit points.
  UnitCreep* Standing(const engine::Vec3& at, float hp = 100, const std::function<void(UnitCreep&)>& configure = {}) {
    engine::GameObject* kind = MakeCreepKind("Standing", [&](UnitCreep& u) {
      u.type = _CreepType::Default;
      u.moveSpeed = 0;
      u.defaultHP = 100;
      // Runs last, so a test can raise defaultHP above 100 when it needs a unit that survives many
      // hits.
      if (configure) configure(u);
    });
    UnitCreep* creep = Spawn(kind, path);
    // Spawn puts the creep on the path, so its place and hit points are set on the spawned unit
    // afterwards.
    creep->transform().SetPosition(at);
    creep->HP = hp;
    return creep;
  }
  /// A creep named "Healer" standing at the origin that fights hand to hand and casts `ability` (a template).
  UnitCreep* Caster(engine::GameObject* ability) {
    engine::GameObject* kind = MakeCreepKind("Healer", [&](UnitCreep& u) {
      u.type = _CreepType::Offense;
      u.moveSpeed = 0;
      // A range of 0 makes the creep fight hand to hand. The ability is handed over as the
      // template's component; the creep makes its own copy of it.
      u.stats[0].projectileRange = 0;
      u.stats[0].unitAbilities.emplace_back(ability->GetComponent<Unit_Ability>());
    });
    UnitCreep* caster = Spawn(kind, path);
    caster->transform().SetPosition({0, 0, 0});
    return caster;
  }
  int CountNamed(const std::string& name) const {
    int n = 0;
    // A destroyed creep can still be found until it is freed, so it is left out of the count.
    for (auto* u : world.FindObjectsOfType<UnitCreep>()) n += u->unitName == name && !u->IsDestroyed() ? 1 : 0;
    return n;
  }
  // A buff lowers health through a negative reducedHealth, so Damage(5) takes a unit from 100 to
  // 95.
  static Vantor::Buff Damage(float amount) {
    Vantor::Buff buff;
    buff.reducedHealth = -amount;
    return buff;
  }

  Vantor::PathTD* path = nullptr;

 private:
  std::vector<std::unique_ptr<engine::GameObject>> abilityKinds_;
};

TEST_F(UnitAbilityTest, AUnitQualifiesOnceItHasLostTheMinimumHealth) {
  Unit_Ability* ability = Instance(AbilityKind("Mend", [](Unit_Ability& a) { a.MinimumHealthLost = 20; }));
  struct Case {
    float hp;
    bool valid;
  };
  // Full health is 100, so 81 has lost 19 and falls short, 80 has lost exactly 20 and qualifies,
  // and 100 has lost nothing.
  for (Case c : {Case{81, false}, Case{80, true}, Case{100, false}}) {
    SCOPED_TRACE(c.hp);
    EXPECT_EQ(ability->IsTargetValid(Standing({0, 0, 0}, c.hp)), c.valid);
  }
}

TEST_F(UnitAbilityTest, WithTargetDeadUnitsOnlyBodiesQualifyAndTheirEffectsStayUnattached) {
  auto effectKind = engine::GameObject::CreateTemplate("Glow");
  Unit_Ability* ability = Instance(AbilityKind("Raise", [&](Unit_Ability& a) {
    a.TargetDeadUnits = true;
    a.EffectTiming = Unit_Ability::Timing::PeriodicAOE;
    a.EffectCoolDown = 1;
    a.EffectAreaDuration = 1;
    a.EffectUnitTemplate = effectKind.get();
  }));
  UnitCreep* alive = Standing({1, 0, 0});
  UnitCreep* body = Standing({-1, 0, 0}, 100, [](UnitCreep& u) { u.gameObject()->AddComponent<Vantor::UnitAnimation>(); });
  Frames(1);
  // Far more than the 100 hit points, so the unit is certain to die, while the other one stays
  // alive inside the same radius as the counterexample.
  body->ApplyDamage(1000);
  // The first area is applied within this call, so the lists can be checked without running a
  // frame.
  ability->StartAOE();
  ASSERT_EQ(ability->_targetList.size(), 1u);
  EXPECT_EQ(ability->_targetList[0].get(), body);
  EXPECT_FALSE(ability->IsTargetValid(alive));
  ASSERT_EQ(ability->_targetEffectList.size(), 2u);  // the area's (none here) and the body's
  engine::GameObject* glow = ability->_targetEffectList[1].get();
  ASSERT_NE(glow, nullptr);
  EXPECT_EQ(glow->transform().parent(), nullptr) << "not attached to a body";
}

TEST_F(UnitAbilityTest, APeriodicPerUnitAbilityHitsAStayingUnitEveryCoolDownAndALeaverNoMore) {
  Unit_Ability* ability = Instance(AbilityKind("Thorns", [](Unit_Ability& a) {
    a.EffectTiming = Unit_Ability::Timing::PeriodicPerUnit;
    a.EffectCoolDown = 2;
    a.AbilityBuff = Damage(1);
  }));
  UnitCreep* stayer = Standing({1, 0, 0}, 100);
  UnitCreep* leaver = Standing({-1, 0, 0}, 100);
  ability->StartAOE();
  // Stops between two hits: the third is due near 4 s and the fourth near 6 s, so the small
  // variation of the waits cannot change the count. The same holds for the check at 9 s, between
  // the hits near 8 and 10 s.
  RunSeconds(5);
  EXPECT_FLOAT_EQ(stayer->HP, 97) << "hits near 0, 2 and 4 s";
  leaver->transform().SetPosition({20, 0, 0});
  // Read after the move but before any time passes, so it already includes the hits taken inside
  // the area.
  const float leaverHP = leaver->HP;
  RunSeconds(4);
  EXPECT_FLOAT_EQ(stayer->HP, 95) << "near 6 and 8 s (each wait varies by up to 0.1 s)";
  EXPECT_FLOAT_EQ(leaver->HP, leaverHP) << "out of the area from the next refresh on";

  stayer->transform().SetPosition({20, 0, 0});
  // Long enough for one refresh of the target list, which comes about every 0.25 s.
  RunSeconds(0.3f);
  EXPECT_TRUE(ability->_targetList.empty()) << "an empty area empties the list";
  const float stayerHP = stayer->HP;
  RunSeconds(5);
  EXPECT_FLOAT_EQ(stayer->HP, stayerHP);
}

TEST_F(UnitAbilityTest, AChanceToHitOfAQuarterLandsAboutOneApplicationInFour) {
  Unit_Ability* ability = Instance(AbilityKind("Sting", [](Unit_Ability& a) {
    a.EffectTiming = Unit_Ability::Timing::PeriodicPerUnit;
    a.EffectCoolDown = 0.5f;
    a.ChanceToHit = 0.25f;
    a.AbilityBuff = Damage(1);
  }));
  // With 1 damage a hit, the health lost equals the number of hits. Both defaultHP and HP are
  // raised so that the unit outlasts all tries.
  UnitCreep* unit = Standing({0, 0, 1}, 100000, [](UnitCreep& u) { u.defaultHP = 100000; });
  ability->StartAOE();
  RunSeconds(200);  // about 400 tries
  // About 400 tries at 0.25 give 100 hits on average with a standard deviation of about 8.7, so
  // the bounds of 70 and 130 lie roughly 3.5 deviations away and a failure by chance is rare.
  const float hits = 100000 - unit->HP;
  EXPECT_GT(hits, 70);
  EXPECT_LT(hits, 130);
}

TEST_F(UnitAbilityTest, ASpawningCastReleasesOneAttackerEveryHalfSecondFromHalfASecond) {
  engine::GameObject* runner = MakeCreepKind("Runner", [](UnitCreep& u) { u.type = _CreepType::Default; });
  Unit_Ability* ability = Instance(AbilityKind("Summon", [&](Unit_Ability& a) {
    a.EffectTiming = Unit_Ability::Timing::PeriodicAOE;
    a.EffectCoolDown = 5;
    // Longer than the 2 s of spawning, so the area lasts until the final attacker is out, and
    // shorter than the cooldown of 5 s, so no second area adds more.
    a.EffectAreaDuration = 3;
    a.UnitTemplate = runner->GetComponent<UnitCreep>();
    a.UnitCount = 4;
    // Four attackers over 2 s make one every 2 / 4 = 0.5 s. The first comes after one such step,
    // not at the start, and the samples below fall about 0.1 s after each release.
    a.SpawnDuration = 2;
  }));
  ability->StartAOE();
  std::vector<int> counts;
  for (float t : {0.4f, 0.2f, 0.5f, 0.5f, 0.5f, 0.5f}) {
    RunSeconds(t);
    counts.push_back(CountNamed("Runner"));
  }
  EXPECT_EQ(counts, (std::vector<int>{0, 1, 2, 3, 4, 4}));  // at 0.4, 0.6, 1.1, 1.6, 2.1, 2.6 s
}

TEST_F(UnitAbilityTest, ASubAbilityLaunchesAfterItsDelayAndANegativeDelayLaunchesNone) {
  engine::GameObject* echo = AbilityKind("Echo", [](Unit_Ability&) {});
  struct Case {
    float delay;
    int copies;
  };
  for (Case c : {Case{-1, 0}, Case{0.5f, 1}}) {
    SCOPED_TRACE(c.delay);
    auto count = [this] {
      int n = 0;
      for (auto* a : world.FindObjectsOfType<Unit_Ability>()) n += a->gameObject()->name() == "Echo" ? 1 : 0;
      return n;
    };
    // Copies from an earlier case may still be in the world, so the checks compare with the number
    // found before this cast.
    const int before = count();
    Unit_Ability* ability = Instance(AbilityKind("Call", [&](Unit_Ability& a) {
      a.EffectTiming = Unit_Ability::Timing::PeriodicAOE;
      a.EffectCoolDown = 1;
      a.EffectAreaDuration = 2;
      a.SubAbility = echo->GetComponent<Unit_Ability>();
      a.spawnSubAbilityTime = c.delay;
    }));
    ability->StartAOE();
    // The checks at 0.4 s and 0.6 s enclose the delay of 0.5 s. With -1 the number must stay the
    // same at both.
    RunSeconds(0.4f);
    EXPECT_EQ(count(), before);
    RunSeconds(0.2f);
    EXPECT_EQ(count(), before + c.copies);
  }
}

TEST_F(UnitAbilityTest, DrawnOutEffectsFlyBackToTheAbilityAndLaunchItsSubAbility) {
  auto wisp = engine::GameObject::CreateTemplate("Wisp");
  engine::GameObject* echo = AbilityKind("Echo", [](Unit_Ability&) {});
  Unit_Ability* ability = Instance(AbilityKind("Draw", [&](Unit_Ability& a) {
    a.EffectTiming = Unit_Ability::Timing::PeriodicAOE;
    a.EffectCoolDown = 1;
    a.EffectAreaDuration = 2;
    a.EffectUnitTemplate = wisp.get();
    a.SubAbility = echo->GetComponent<Unit_Ability>();
    // A negative delay turns the timed launch off, so the one echo counted at the end can come
    // only from the effect's arrival.
    a.spawnSubAbilityTime = -1;
  }));
  // Set on the instance and before StartAOE, which creates the effects. The target is the
  // ability's own object at the origin.
  ability->EffectMoveToPosition = ability->gameObject();
  Standing({1, 0, 0});
  ability->StartAOE();
  ASSERT_EQ(ability->_targetEffectList.size(), 2u);
  engine::GameObject* drawn = ability->_targetEffectList[1].get();
  Frames(3);
  EXPECT_LT(drawn->transform().position().x, 1) << "moving back at 5 units a second";
  EXPECT_LT(drawn->transform().localScale().x, 0) << "facing the ability, which lies at a smaller x";
  // Facing is shown by the sign of the x scale, so a negative value means mirrored.
  RunSeconds(0.3f);
  // The way of 1 unit takes 1 / 5 = 0.2 s, which the time run covers. The entry left in the list
  // is the area's slot, empty here because no area effect is set.
  EXPECT_EQ(ability->_targetEffectList.size(), 1u) << "arrived: off the list and back in the pool";
  EXPECT_FALSE(drawn->activeSelf());
  int echoes = 0;
  for (auto* a : world.FindObjectsOfType<Unit_Ability>()) echoes += a->gameObject()->name() == "Echo" ? 1 : 0;
  EXPECT_EQ(echoes, 1) << "its arrival launched the sub-ability";
}

TEST_F(UnitAbilityTest, StartingARunningCastAgainDoesNothing) {
  Unit_Ability* ability = Instance(AbilityKind("Strike", [](Unit_Ability& a) {
    a.EffectTiming = Unit_Ability::Timing::PeriodicAOE;
    a.EffectCoolDown = 1;
    a.EffectAreaDuration = 1;
    a.AbilityBuff = Damage(5);
  }));
  UnitCreep* unit = Standing({1, 0, 0});
  ability->StartAOE();
  // A second start that took effect would hit again and leave 90 instead of 95.
  ability->StartAOE();
  EXPECT_FLOAT_EQ(unit->HP, 95);
}

TEST_F(UnitAbilityTest, SettingsThatWouldRepeatEveryFrameAreClampedWithOneWarning) {
  // Created before the instances, so that it catches what they log while being set up.
  engine::LogCapture log;
  engine::GameObject* kind = AbilityKind("Restless", [](Unit_Ability& a) {
    a.EffectTiming = Unit_Ability::Timing::PeriodicPerUnit;
    a.EffectCoolDown = 0;
    a.EffectSizeAsRadius = {0, 0, 0};
  });
  Unit_Ability* first = Instance(kind);
  // A second instance of the same template has to be clamped as well, but must not repeat the
  // warning.
  Unit_Ability* second = Instance(kind);
  int clampWarnings = 0;
  for (const engine::LogLine& line : log.Lines())
    clampWarnings += line.level == engine::LogLevel::Warning && line.text.find("clamped") != std::string::npos;
  EXPECT_EQ(clampWarnings, 1);
  EXPECT_GT(first->EffectCoolDown, 0);
  EXPECT_GT(second->EffectSizeAsRadius.x, 0);

  UnitCreep* unit = Standing({0.5f, 0, 0}, 1000, [](UnitCreep& u) { u.defaultHP = 1000; });
  first->AbilityBuff = Damage(1);
  first->StartAOE();
  // With a tick of 0.25 s, 2 s hold at most 9 hits, counting one at the start. A hit in every
  // frame would go far beyond 10.
  RunSeconds(2);
  EXPECT_LE(1000 - unit->HP, 10) << "at most one hit a combat tick, not one a frame";
}

TEST_F(UnitAbilityTest, ACreepCastsItsPeriodicHealInItsCombatTickAndWaitsForTheCoolDown) {
  engine::GameObject* heal = AbilityKind("Heal", [](Unit_Ability& a) {
    a.EffectTiming = Unit_Ability::Timing::PeriodicAOE;
    a.EffectCoolDown = 3;
    a.EffectAreaDuration = 0.5f;
    a.AttackAnimLength = 0.5f;
    // A hit time of 0 applies the area as soon as the cast begins, so the healing shows at the
    // tick itself.
    a.AttackAnimHitTime = 0;
    a.AttachToParent = true;
    a.AbilityBuff.bonusHealth = 10;
  });
  UnitCreep* wounded = Standing({1, 0, 0}, 50);
  Caster(heal);
  RunSeconds(0.2f);
  EXPECT_FLOAT_EQ(wounded->HP, 50);
  RunSeconds(0.1f);
  EXPECT_FLOAT_EQ(wounded->HP, 60) << "cast at the first tick, 0.25 s after Init, with no wait before the area";
  // The time is now about 2.8 s. The first cast came at 0.25 s, so the next is due near 3.25 s,
  // which the following 0.6 s reach.
  RunSeconds(2.5f);
  EXPECT_FLOAT_EQ(wounded->HP, 60) << "the cooldown of 3 s has not run out";
  RunSeconds(0.6f);
  EXPECT_FLOAT_EQ(wounded->HP, 70);
}

TEST_F(UnitAbilityTest, ACreepMakesThePoolsOfItsCastsAndOfWhatTheyShowAndCallBeforeItsFirstCast) {
  // Open from the start, so that the last loop sees warnings from the creeps' set-up as well as
  // from the casts.
  engine::LogCapture log;
  auto glow = engine::GameObject::CreateTemplate("Glow");
  auto mist = engine::GameObject::CreateTemplate("Mist");
  engine::GameObject* runner = MakeCreepKind("Runner", [](UnitCreep& u) { u.type = _CreepType::Default; });
  engine::GameObject* heal = AbilityKind("HealAndCall", [&](Unit_Ability& a) {
    a.EffectTiming = Unit_Ability::Timing::PeriodicAOE;
    a.EffectCoolDown = 1;
    a.EffectAreaDuration = 0.5f;
    a.AttachToParent = true;
    a.AbilityBuff.bonusHealth = 10;
    a.EffectUnitTemplate = glow.get();
    a.EffectAreaTemplate = mist.get();
    a.UnitTemplate = runner->GetComponent<UnitCreep>();
    a.UnitCount = 1;
    a.SpawnDuration = 0.2f;
  });
  UnitCreep* wounded = Standing({1, 0, 0}, 50);
  UnitCreep* healer = Caster(heal);

  // The copy held in the healer's stats, not the template, is what gets spawned, so the pool has
  // to belong to this copy.
  const Unit_Ability* own = AbilityOf(healer->stats[0].unitAbilities[0]);
  ASSERT_NE(own, nullptr);
  ASSERT_NE(own->gameObject(), heal) << "the healer casts copies of its own copy of the ability";
  for (const engine::GameObject* pooled : {own->gameObject(), glow.get(), mist.get(), runner})
    EXPECT_GE(Vantor::ObjectPoolManager::GetPoolID(pooled), 0) << pooled->name() << " has no pool before the cast";

  // Time for more than one cast: the cooldown is 1 s, and the runner follows 0.2 s after its cast.
  RunSeconds(2.5f);
  EXPECT_GT(wounded->HP, 50) << "the heal was cast";
  EXPECT_GE(CountNamed("Runner"), 1) << "the cast called its runner";
  // The test's own creeps are spawned without pools; only the ability's objects matter here.
  for (const char* name : {"HealAndCall", "Glow", "Mist", "Runner"})
    EXPECT_FALSE(log.Contains(std::string("uninitiated object (") + name, engine::LogLevel::Warning)) << name;
}

TEST_F(UnitAbilityTest, EachAreaShapeHoldsTheUnitsWithinIt) {
  struct Case {
    Unit_Ability::TargetAreaType shape;
    engine::Vec3 size;
    std::vector<bool> holds;  // the units at (1.5,0,0), (0,0,2), (4,0,0)
  };
  // The sphere uses x as its radius and includes the unit at distance 2. The box and the capsule
  // also reach x = 1.5, but with 0.4 in z they miss the unit at z = 2. The unit at x = 4 lies
  // outside all three.
  const std::vector<Case> cases = {
      {Unit_Ability::TargetAreaType::Sphere, {2, 0, 0}, {true, true, false}},
      {Unit_Ability::TargetAreaType::Box, {2, 1, 0.4f}, {true, false, false}},
      {Unit_Ability::TargetAreaType::Capsule, {2, 0, 0.4f}, {true, false, false}},
  };
  // The order matches `holds`, which is compared by index. The same three units serve all the
  // shapes.
  const std::vector<UnitCreep*> units = {Standing({1.5f, 0, 0}), Standing({0, 0, 2}), Standing({4, 0, 0})};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.shape));
    Unit_Ability* ability = Instance(AbilityKind("Shape" + std::to_string(n++), [&](Unit_Ability& a) {
      a.EffectAreaType = c.shape;
      a.EffectSizeAsRadius = c.size;
    }));
    // The search is called directly, without StartAOE, so no effect changes the units between the
    // cases.
    const std::vector<Unit*>& found = ability->GetTargetsInRange();
    for (size_t i = 0; i < units.size(); ++i)
      EXPECT_EQ(std::find(found.begin(), found.end(), units[i]) != found.end(), c.holds[i]) << "unit " << i;
  }
}

TEST_F(UnitAbilityTest, AContinuousCastActsEveryFrameOnTheUnitsFoundAndEndsBackInThePool) {
  Unit_Ability* ability = Instance(AbilityKind("Burn", [](Unit_Ability& a) {
    a.EffectTiming = Unit_Ability::Timing::Continuous;
    a.EffectAreaDuration = 1;
    a.AbilityBuff = Damage(6);  // per second, over time
  }));
  UnitCreep* unit = Standing({1, 0, 0});
  ability->StartAOE();
  // Runs just past the area's duration of 1 s, so the cast has ended. Burning from 0.25 s to 1 s
  // costs 6 * 0.75 = 4.5 hit points.
  RunSeconds(1.1f);
  // Found by the first refresh, 0.25 s in, and burnt from then until the end at 1 s.
  EXPECT_NEAR(100 - unit->HP, 6 * 0.75f, 0.3f);
  EXPECT_FALSE(ability->gameObject()->activeSelf()) << "back in the pool";
  // StartAOE does nothing on a running cast, so an object left marked as started could not be used
  // again from the pool.
  EXPECT_FALSE(ability->_started);
}

TEST_F(UnitAbilityTest, AnAttackReplacingAbilityTakesTheFirstStrikeAndThenCoolsDown) {
  engine::GameObject* sweep = AbilityKind("Sweep", [](Unit_Ability& a) {
    a.EffectTiming = Unit_Ability::Timing::AttackReplacement;
    a.EffectCoolDown = 4;
    a.AttackAnimLength = 0.5f;
    a.AttackAnimHitTime = 0.2f;
    a.AbilityBuff = Damage(6);
    a.AbilityBuff.stunLength = 1;
  });
  UnitCreep* attacker = Standing({0.4f, 0, 0}, 100, [](UnitCreep& u) {
    u.type = _CreepType::Offense;
    u.stats[0].projectileRange = 0;
  });
  engine::GameObject* warriorKind = MakeCreepKind("Warrior", [&](UnitCreep& u) {
    u.type = _CreepType::Defense;
    u.stopToAttack = true;
    u.stats[0].projectileRange = 0;
    // Equal bounds fix a strike at 1 damage, which tells it apart from the sweep's 6.
    u.stats[0].meleeDamageMin = u.stats[0].meleeDamageMax = 1;
    u.stats[0].meleeCoolDown = 0.5f;
    u.defaultHP = u.HP = 1000;  // outlasts the attacker's own strikes
    u.stats[0].unitAbilities.emplace_back(sweep->GetComponent<Unit_Ability>());
  });
  // Both points are the origin, so the warrior holds its place, 0.4 away from the attacker.
  Vantor::PathTD* post = MakePath("TowerPathObject", {{0, 0, 0}, {0, 0, 0}});
  UnitCreep* warrior = Spawn(warriorKind, post);
  // Stops at the first loss of health: 94 means the sweep came first, while a strike would have
  // left 99.
  ASSERT_TRUE(RunUntil([&] { return attacker->HP < 100; }, 2));
  EXPECT_FLOAT_EQ(attacker->HP, 94) << "the sweep's damage, not a strike's";
  EXPECT_TRUE(attacker->stunned);
  // Shorter than the sweep's cooldown of 4 s. A second sweep would bring the attacker to 88 or
  // lower, and no strikes at all would leave it at 94.
  RunSeconds(3);
  EXPECT_GT(attacker->HP, 94 - 6) << "ordinary strikes while the sweep cools down";
  EXPECT_LT(attacker->HP, 94);
  EXPECT_NE(warrior->GetTarget(), nullptr) << "the target is found again after the sweep let it go";
}

}  // namespace
}  // namespace level_test
