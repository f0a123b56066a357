// Unit animation with its lock, unit sounds, sprite depth sorting and mirroring, and the shoot-point animator.
#include <gtest/gtest.h>

#include "UnitTestWorld.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Animator.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/units/AnimatedDefender.hpp"
#include "game/units/Animation_Helper.hpp"
#include "game/units/Sprite_Positioning.hpp"
#include "game/units/UnitAnimation.hpp"
#include "game/units/UnitAudio.hpp"

using namespace Vantor;
using engine::LogCapture;
using engine::LogLevel;
using units_test::kFrame;
using units_test::UnitTestWorld;

namespace {

engine::AnimationState State(const std::string& name, float length, bool loop = false) {
  engine::AnimationState s;
  s.name = name;
  s.length = length;
  s.loop = loop;
  return s;
}

// A sprite child with the states units author: Idle, Move, AttackMelee, AttackRanged, Die.
void AddAnimatedSprite(engine::GameObject& object) {
  // The art sits on a child object, as the animation driver looks for its animator below the unit.
  // The parent takes ownership, and the returned pointer is just for adding components.
  engine::GameObject* sprite = object.AdoptTemplateChild(engine::GameObject::CreateTemplate("Sprite"));
  sprite->AddComponent<engine::SpriteRenderer>();
  auto* animator = sprite->AddComponent<engine::Animator>();
  animator->states = {State("Idle", 1, true), State("Move", 0.5f, true), State("AttackMelee", 0.4f),
                      State("AttackRanged", 0.6f), State("Die", 1)};
}

// Builds units with an animated sprite child and both presentation drivers, so tests can call the
// hooks on Unit and then look at the animator or audio component that answers.
class UnitPresentation : public UnitTestWorld {
 protected:
  Unit* MakeAnimatedUnit(const std::function<void(Unit&)>& configure = {}) {
    Unit* unit = MakeUnit([&](Unit& u) {
      AddAnimatedSprite(*u.gameObject());
      u.gameObject()->AddComponent<UnitAnimation>();
      u.gameObject()->AddComponent<UnitAudio>();
      // The caller's settings come last, when the animation and audio components are present and
      // can be looked up.
      if (configure) configure(u);
    });
    world.Run(1, kFrame);  // UnitAnimation registers before its first frame
    return unit;
  }
  static engine::Animator& MachineOf(Unit& unit) {
    // The result is dereferenced unchecked, so pass a unit made by MakeAnimatedUnit; a plain one
    // has no animator.
    return *unit.gameObject()->GetComponentInChildren<engine::Animator>();
  }
};

TEST_F(UnitPresentation, AnimationDriversRegisterWithTheirUnit) {
  Unit* unit = MakeAnimatedUnit();
  ASSERT_NE(unit->uAnimation.get(), nullptr);
  ASSERT_NE(unit->_unitAudio.get(), nullptr);
  // The driver must hold the animator of this live copy, not that of the template it was made
  // from.
  EXPECT_EQ(unit->uAnimation->animator.get(), &MachineOf(*unit));
}

TEST_F(UnitPresentation, MoveIsIgnoredWhileAnAttackPlays) {
  Unit* unit = MakeAnimatedUnit();
  unit->PlayAnimAttackMelee();
  RunSeconds(0.1f);  // past the one-frame lock
  // At 0.1 s the 0.4 s attack is still playing and the lock is over, so the refusal comes from the
  // attack state itself.
  unit->PlayAnimMovement(2);
  EXPECT_EQ(MachineOf(*unit).currentStateName(), "AttackMelee");
}

TEST_F(UnitPresentation, AskingForThePlayingStateNeitherRestartsNorLocks) {
  Unit* unit = MakeAnimatedUnit();
  unit->PlayAnimMovement(2);
  // A quarter of a second is half of the 0.5 s Move loop, so a restart would show as progress
  // falling back to zero.
  RunSeconds(0.25f);
  float progress = MachineOf(*unit).normalizedTime();
  unit->PlayAnimMovement(2);
  EXPECT_FLOAT_EQ(MachineOf(*unit).normalizedTime(), progress);
  EXPECT_FALSE(unit->uAnimation->dontAnimate);
}

TEST_F(UnitPresentation, LockIgnoresPlayRequestsUntilItEnds) {
  Unit* unit = MakeAnimatedUnit();
  UnitAnimation& animation = *unit->uAnimation;
  // The second argument locks the animator for 0.5 s. The request at 0.3 s falls inside the lock,
  // the one at 0.6 s after it.
  animation.PlayAnimation("AttackMelee", 0.5f, false);
  RunSeconds(0.3f);
  unit->PlayAnimIdle();
  EXPECT_EQ(MachineOf(*unit).currentStateName(), "AttackMelee");
  EXPECT_EQ(unit->GetAnimLength(), 0) << "no length is reported while locked";
  RunSeconds(0.3f);
  unit->PlayAnimIdle();
  EXPECT_EQ(MachineOf(*unit).currentStateName(), "Idle");
}

TEST_F(UnitPresentation, DeathOverridesTheLockAndTakesThreeSeconds) {
  Unit* unit = MakeAnimatedUnit();
  unit->uAnimation->PlayAnimation("AttackMelee", 5, false);
  // The answer is a fixed 3 s and not the length of the Die state, which is 1 s here. The
  // five-second lock has barely begun, so death must bypass it.
  EXPECT_EQ(unit->StartDestroyed(), 3);
  EXPECT_EQ(MachineOf(*unit).currentStateName(), "Die");
}

TEST_F(UnitPresentation, HooksAnswerZeroWithoutDrivers) {
  // This unit has neither driver, so the hooks that return a delay answer zero and the last two
  // calls just have to return.
  Unit* unit = MakeUnit();
  EXPECT_EQ(unit->StartDestroyed(), 0);
  EXPECT_EQ(unit->StartAttackMelee(), 0);
  EXPECT_EQ(unit->StartAttackProjectile(), 0);
  EXPECT_EQ(unit->GetAnimLength(), 0);
  unit->PlayAnimIdle();
  unit->PlayAudioDie();
}

TEST_F(UnitPresentation, AttackHooksAnswerTheirDelays) {
  Unit* unit = MakeAnimatedUnit([](Unit& u) {
    // The delays are set on the template, so the live unit starts with them.
    auto* animation = u.GetComponent<UnitAnimation>();
    animation->attackMeleeDelay = 0.2f;
    animation->attackRangedDelay = 0.3f;
    animation->attackCannibalismDelay = 0.4f;
  });
  EXPECT_FLOAT_EQ(unit->StartAttackMelee(), 0.2f);
  // The pause lets the short lock of the previous attack run out, so that the next hook is not
  // ignored.
  RunSeconds(0.1f);
  EXPECT_FLOAT_EQ(unit->StartAttackProjectile(), 0.3f);
  EXPECT_EQ(MachineOf(*unit).currentStateName(), "AttackRanged");
  RunSeconds(0.1f);
  EXPECT_FLOAT_EQ(unit->StartCannibalism(), 0.4f);
}

TEST_F(UnitPresentation, UnknownStateIsLoggedOnceAndChangesNothing) {
  Unit* unit = MakeAnimatedUnit();
  // Capture starts after the unit is built, so the count covers the five requests alone.
  LogCapture log;
  // The requests fall on separate frames, which shows that the error is held back over time and
  // not just within one frame.
  for (int i = 0; i < 5; ++i) {
    unit->PlayAnimByName("Dance");
    world.Run(1, kFrame);
  }
  EXPECT_EQ(MachineOf(*unit).currentStateName(), "Idle");
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("no state named 'Dance'", LogLevel::Error));
}

TEST_F(UnitPresentation, SoundsDrawFromTheirGroupAfterTheirDelay) {
  Unit* unit = MakeAnimatedUnit([](Unit& u) {
    auto* audio = u.GetComponent<UnitAudio>();
    // With a single clip in the group the random choice has one outcome, so the test can name the
    // sound it expects.
    audio->_clipsDeath = {"sounds/hit.json"};
    audio->_timingClipDeath = 0.5f;
    audio->_clipToPlayOnSpawn = "sounds/coin.json";
  });
  UnitAudio& audio = *unit->_unitAudio;
  EXPECT_EQ(audio.playedCount(), 1) << "the spawn clip plays at once on Init";
  EXPECT_EQ(audio.lastPlayed(), "sounds/coin.json");
  unit->PlayAudioDie();
  // The delay is 0.5 s: at 0.4 s the count is still that of the spawn clip, and at 0.6 s the death
  // clip has been added.
  RunSeconds(0.4f);
  EXPECT_EQ(audio.playedCount(), 1);
  RunSeconds(0.2f);
  EXPECT_EQ(audio.playedCount(), 2);
  EXPECT_EQ(audio.lastPlayed(), "sounds/hit.json");
}

TEST_F(UnitPresentation, EmptyDeathGroupPlaysNothingAndLogsNothing) {
  Unit* unit = MakeAnimatedUnit();
  LogCapture log;
  unit->PlayAudioDie();
  // Time passes before the check, so a sound started after a short delay would be counted too.
  RunSeconds(0.5f);
  EXPECT_EQ(unit->_unitAudio->playedCount(), 0);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(UnitPresentation, SpritesSortByDepth) {
  Unit* unit = MakeAnimatedUnit();
  unit->transform().SetPosition(engine::Vec3(0, 0, 1.5f));
  world.Run(1, kFrame);
  // Depth turns into order at -100 per unit of z, so 1.5 gives -150 and sprites farther back are
  // drawn first.
  EXPECT_EQ(unit->_sprite->sortingOrder, -150);

  struct Case {
    int modifier;
    int expected;
  };
  // The modifier is added to -150: 200 gives 50, while 40000 gives 39850 and is cut to 32767, the
  // largest signed 16-bit value.
  for (const Case& c : {Case{0, -150}, Case{40000, 32767}, Case{100000, 32767}, Case{200, 50}}) {
    engine::GameObject* shot = world.CreateObject("Shot");
    shot->transform().SetPosition(engine::Vec3(0, 0, 1.5f));
    auto* sprite = shot->AddComponent<engine::SpriteRenderer>();
    auto* sorter = shot->AddComponent<Sprite_Positioning>();
    sorter->_orderModifier = c.modifier;
    world.Run(1, kFrame);
    EXPECT_EQ(sprite->sortingOrder, c.expected) << "modifier " << c.modifier;
  }
}

TEST_F(UnitPresentation, WalkingLeftMirrorsAndStandingStillLooksRoundUntilTheNextMove) {
  Unit* unit = MakeAnimatedUnit();
  engine::GameObject* sprite = unit->flipT.get();
  ASSERT_NE(sprite, nullptr);
  // Moves first, then asks for the flip, then runs a frame. FlipSprite judges direction by the
  // change in position, so the move has to come before it.
  auto step = [&](float dx) {
    unit->transform().SetPosition(unit->transform().position() + engine::Vec3(dx, 0, 0));
    unit->FlipSprite();
    world.Run(1, kFrame);
  };
  step(0.1f);
  step(-0.05f);
  EXPECT_LT(sprite->transform().localScale().x, 0) << "walking left is mirrored";
  step(0.05f);
  EXPECT_GT(sprite->transform().localScale().x, 0);

  // A step of zero counts as standing still, which starts the random looking round.
  step(0);
  EXPECT_TRUE(unit->randomFlipping);
  bool mirrored = false, unmirrored = false;
  // At 60 frames a second this is 30 s, long enough for random turns to show both facings.
  for (int i = 0; i < 60 * 30; ++i) {
    step(0);
    (sprite->transform().localScale().x < 0 ? mirrored : unmirrored) = true;
  }
  EXPECT_TRUE(mirrored && unmirrored) << "an idle unit faces both ways over 30 s";
  // A real move must win over the random turns and switch them off.
  step(-0.05f);
  EXPECT_FALSE(unit->randomFlipping);
  EXPECT_LT(sprite->transform().localScale().x, 0);
  // FlipSprite is not called during these 4 s, so a sprite that turned would betray a random
  // routine still running.
  for (int i = 0; i < 60 * 4; ++i) world.Run(1, kFrame);
  EXPECT_LT(sprite->transform().localScale().x, 0) << "the random looking round has stopped";
}

TEST_F(UnitPresentation, ATargetDecidesTheFacing) {
  Unit* unit = MakeAnimatedUnit();
  Unit* other = MakeUnit();
  // The unit has not moved, so the target on its left is the one reason to mirror.
  other->transform().SetPosition(engine::Vec3(-3, 0, 0));
  unit->SetTarget(other);
  unit->FlipSprite();
  EXPECT_LT(unit->flipT->transform().localScale().x, 0);
}

TEST_F(UnitPresentation, ShooterFacesItsTargetAndReturnsToIdleAfterShooting) {
  // This shooter is no Unit: the animation driver and the defender work on a bare object, which is
  // also its own shoot point.
  auto source = engine::GameObject::CreateTemplate("Shooter");
  AddAnimatedSprite(*source);
  auto* animation = source->AddComponent<UnitAnimation>();
  animation->attackRangedDelay = 0.25f;
  source->AddComponent<AnimatedDefender>();
  engine::GameObject* shooter = world.Instantiate(*source);
  world.Run(1, kFrame);
  auto* defender = shooter->GetComponent<AnimatedDefender>();
  EXPECT_EQ(defender->GetShootPoint(), shooter);

  defender->LookAtTarget(engine::Vec3(-2, 0, 0));
  EXPECT_EQ(shooter->transform().localScale().x, -1);
  // A target straight ahead or behind gives no left or right, so the last facing stays and does
  // not snap to a default.
  defender->LookAtTarget(engine::Vec3(0, 0, 5));
  EXPECT_EQ(shooter->transform().localScale().x, -1) << "the same x leaves the facing";
  defender->LookAtTarget(engine::Vec3(2, 0, 0));
  EXPECT_EQ(shooter->transform().localScale().x, 1);

  // Shoot starts the ranged attack and returns the delay until release, which the caller has to
  // wait out.
  EXPECT_FLOAT_EQ(defender->Shoot(), 0.25f);
  engine::Animator& machine = *shooter->GetComponentInChildren<engine::Animator>();
  EXPECT_EQ(machine.currentStateName(), "AttackRanged");
  RunSeconds(0.5f);
  EXPECT_EQ(machine.currentStateName(), "AttackRanged");
  RunSeconds(0.2f);  // three frame ends and the 0.6 s state
  EXPECT_EQ(machine.currentStateName(), "Idle");
}

TEST_F(UnitPresentation, AnimationHelperReportsTheLengthOfWhatItStarts) {
  engine::GameObject* prop = world.CreateObject("Prop");
  auto* animator = prop->AddComponent<engine::Animator>();
  animator->states = {State("Idle", 1, true), State("Open", 0.75f)};
  LogCapture log;
  auto* helper = prop->AddComponent<Animation_Helper>();
  EXPECT_FLOAT_EQ(helper->PlayAnimation("Open"), 0.75f);
  // Zero means that nothing was started, whether the state is already playing, the name is empty
  // or the state is unknown.
  EXPECT_EQ(helper->PlayAnimation("Open"), 0) << "already playing";
  EXPECT_EQ(helper->PlayAnimation(""), 0);
  EXPECT_EQ(helper->PlayAnimation("Nope"), 0);
  EXPECT_TRUE(log.Contains("no animation state named 'Nope'", LogLevel::Error));

  engine::GameObject* bare = world.CreateObject("Bare");
  // With no animator on the object the call logs its name and returns zero, so callers need no
  // check of their own.
  EXPECT_EQ(bare->AddComponent<Animation_Helper>()->PlayAnimation("Open"), 0);
  EXPECT_TRUE(log.Contains("No animator attached to: Bare", LogLevel::Error));
}

}  // namespace
