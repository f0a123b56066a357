// Heroes: the experience table and its cap, the stat block and abilities of each level, kills near and far, the
// stored choice and the designer's override, pets as further slots of the hero's barracks, and a hero that falls
// and returns with its level; the player moving the hero's rally point through the command layer, by command and
// by dragging.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/input/HeadlessInput.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/Camera.hpp"
#include "game/abilities/HeroList.hpp"
#include "game/abilities/Hero_Manager.hpp"
#include "game/abilities/UnitCreep_Hero.hpp"
#include "game/abilities/Unit_Ability.hpp"
#include "game/core/PlayerCommands.hpp"
#include "game/core/Vantor.hpp"
#include "game/creeps/LevelTestWorld.hpp"
#include "game/meta/PlayerPrefUtil.hpp"
#include "game/towers/Barracks.hpp"
#include "support/ExpectVec.hpp"

namespace level_test {
namespace {

using Vantor::_CreepType;
using Vantor::PlayerCommand;
using Vantor::PlayerCommands;
using Vantor::UnitCreep;
using testsupport::ExpectVec;

// Builds a small level by hand for each test: a straight path, hero templates made by HeroKind,
// and a Hero_Manager that reads them. A test stores the player's choice before calling Fielded,
// because the manager looks it up during the frames Fielded runs. From then on the tests reach the
// hero through _selectedHero and its slots through _heroBarracks.
class HeroTest : public LevelTestWorld {
 protected:
  // The base class goes first, since the level and the path are built in the world it prepares.
  // The path lies on the x axis, so a rally point set on this path has z = 0.
  void SetUp() override {
    LevelTestWorld::SetUp();
    MakeLevel(20);
    path = MakePath("Path", {{-30, 0, 0}, {30, 0, 0}});
  }

  /// A hero template named `name`: three stat blocks whose melee damage is 10, 20, 30, a table of `levels`.
  engine::GameObject* HeroKind(const std::string& name, std::vector<int> levels = {100, 250},
                               const std::function<void(UnitCreep_Hero&)>& configure = {}) {
    // The template must outlive this function, because managers refer to its component. Ownership
    // therefore moves to templates_ and the caller gets a bare pointer it must not delete.
    auto source = engine::GameObject::CreateTemplate(name);
    auto* hero = source->AddComponent<UnitCreep_Hero>();
    hero->unitName = name;
    hero->moveSpeed = 0;  // stays where it is fielded, so distances are exact
    hero->defaultHP = hero->HP = 500;
    // Minimum equals maximum, so no random roll enters the damage and the block in use can be read
    // from it: 10 means level 1, 20 means level 2.
    for (float damage : {10.0f, 20.0f, 30.0f}) {
      Vantor::UnitStat stat;
      stat.meleeDamageMin = stat.meleeDamageMax = damage;
      stat.projectileRange = 0;
      hero->stats.push_back(stat);
    }
    // The length of the table caps the level, whatever the number of stat blocks. With the default
    // two entries a hero stops at level 2 and the block with damage 30 is not reached.
    hero->ExperienceLevels = std::move(levels);
    // Runs after the defaults are set, so a test can replace any of them, such as the move speed
    // of 0.
    if (configure) configure(*hero);
    // Taken before the move below, which leaves `source` empty.
    engine::GameObject* raw = source.get();
    templates_.push_back(std::move(source));
    return raw;
  }

  /// A hero manager at (0, 0, 4) whose six templates are `kinds` (shorter lists leave the later heroes missing).
  Hero_Manager* MakeManager(const std::vector<engine::GameObject*>& kinds, HeroChoice overwrite = HeroChoice::None) {
    engine::GameObject* object = world.CreateObject("HeroManager");
    object->transform().SetPosition({0, 0, 4});
    auto* manager = object->AddComponent<Hero_Manager>();
    // A template's position decides which hero it stands for, in the order of HeroList::HeroIDs. A
    // list holding one kind therefore supplies Tane, the first of them.
    for (engine::GameObject* kind : kinds) manager->_heroTemplates.emplace_back(kind->GetComponent<UnitCreep_Hero>());
    manager->OverwriteHero = overwrite;
    // The hero's own respawn time; it shows up as the first entry of the barracks' respawn
    // lengths, while pets bring their own.
    manager->_respawnTime = 5;
    return manager;
  }

  /// The hero the manager fielded, after the frames its start and its barracks take.
  UnitCreep_Hero* Fielded(Hero_Manager* manager) {
    // The result is null when no hero was fielded, so callers check it before use. The manager
    // must already be configured here, as its start runs in these frames.
    Frames(2);
    return manager->_selectedHero.get();
  }

  /// An attacker of `experience` standing at `at`, killed at once.
  void KillAt(const engine::Vec3& at, int experience) {
    // The reward is captured by value, so the kind does not depend on this call's arguments
    // afterwards. Zero speed keeps the prey where it is put.
    engine::GameObject* kind = MakeCreepKind("Prey", [experience](UnitCreep& u) {
      u.type = _CreepType::Default;
      u.moveSpeed = 0;
      u.experienceReward = experience;
    });
    UnitCreep* prey = Spawn(kind, path);
    // Spawning places the prey on the path, so it is moved before the damage lands: the distance
    // to the hero is judged from where the attacker dies.
    prey->transform().SetPosition(at);
    prey->ApplyDamage(1000);
  }

  // Made in the order of HeroIDs, so that an index into this list, into the manager's templates
  // and into HeroIDs means the same hero.
  std::vector<engine::GameObject*> SixHeroes() {
    std::vector<engine::GameObject*> kinds;
    for (std::string_view id : HeroList::HeroIDs) kinds.push_back(HeroKind(std::string(id)));
    return kinds;
  }

  // Set in SetUp and used by KillAt, which needs a path to spawn its prey on.
  Vantor::PathTD* path = nullptr;

 private:
  // Keeps the templates alive through the test. Managers hold handles to components inside them,
  // so dropping one early would leave a manager without its hero.
  std::vector<std::unique_ptr<engine::GameObject>> templates_;
};

// A level-up needs more experience than the threshold and subtracts it. Gaining 100 leaves level 1
// with 100; one more makes 101, which is past 100, so level 2 begins with 101 - 100 = 1. Gaining
// 260 leaves 160, and a further 1000 makes 1160, which is past 250 but changes nothing, because
// level 2 is the last one a table of two entries allows.
TEST_F(HeroTest, TheExperienceTableLevelsUpOnlyPastEachThresholdAndStopsAtItsLength) {
  struct Step {
    int gain;
    int level;
    int experience;
  };
  // The steps of one case add up on the same hero; each case starts again with a new manager and a
  // new hero at level 1.
  struct Case {
    const char* what;
    std::vector<Step> steps;
  };
  const std::vector<Case> cases = {
      {"exactly the threshold stays, one more levels with the surplus", {{100, 1, 100}, {1, 2, 1}}},
      {"260 at once: one level up with 160 left, the table allows no more", {{260, 2, 160}}},
      {"at the highest level experience piles up without effect", {{260, 2, 160}, {1000, 2, 1160}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Hero_Manager* manager = MakeManager({HeroKind("Tane")});
    PlayerPrefUtil::SetHeroSelected("Tane");
    UnitCreep_Hero* hero = Fielded(manager);
    ASSERT_NE(hero, nullptr);
    for (const Step& step : c.steps) {
      hero->GainExperience(step.gain);
      EXPECT_EQ(hero->_currentLevel, step.level);
      EXPECT_EQ(hero->_currentExperience, step.experience);
      // Levels count from 1 and stat blocks from 0, hence the difference of one. At level 2 the
      // active block is 1 and its damage is 20.
      EXPECT_EQ(hero->currentActiveStat, step.level - 1);
      EXPECT_FLOAT_EQ(hero->GetMeleeDamageMin(), 10.0f * static_cast<float>(step.level)) << "the level's stat block";
    }
    EXPECT_FLOAT_EQ(hero->HP, 500) << "a level-up restores no hit points";
    EXPECT_FLOAT_EQ(hero->GetFullHP(), 500) << "and leaves the full hit points as they were";
    // The old manager is switched off and given a frame before the next case fields a hero from
    // its own.
    manager->gameObject()->SetActive(false);
    Frames(1);
  }
}

// Ten units is the limit and is itself excluded. The experience arrives here through an attacker's
// death instead of a direct call, so the test covers the route from the kill to the hero as well.
TEST_F(HeroTest, AnAttackerDyingTenUnitsOrMoreFromTheHeroGivesNoExperience) {
  Hero_Manager* manager = MakeManager({HeroKind("Tane")});
  PlayerPrefUtil::SetHeroSelected("Tane");
  UnitCreep_Hero* hero = Fielded(manager);
  ASSERT_NE(hero, nullptr);
  // Measured from the hero and not from the manager at (0, 0, 4), because the hero stands at its
  // slot by the rally point.
  const engine::Vec3 at = hero->transform().position();
  struct Case {
    float distance;
    int gained;
  };
  for (const Case& c : std::vector<Case>{{9.9f, 7}, {10, 0}, {14, 0}}) {
    SCOPED_TRACE(c.distance);
    // The hero keeps what the 9.9 case gave it, so only the difference counts. A gain of 7 stays
    // far below the threshold of 100, so no level-up can subtract from it.
    const int before = hero->_currentExperience;
    KillAt(at + engine::Vec3(c.distance, 0, 0), 7);
    EXPECT_EQ(hero->_currentExperience - before, c.gained);
  }
}

// Both gains are made at the hero's own position, so distance cannot be what refuses them.
TEST_F(HeroTest, ADeadHeroOrOneWithoutATableGainsNothing) {
  Hero_Manager* manager = MakeManager({HeroKind("Tane", {})});
  PlayerPrefUtil::SetHeroSelected("Tane");
  UnitCreep_Hero* hero = Fielded(manager);
  ASSERT_NE(hero, nullptr);
  manager->GainExperience(50, hero->transform().position());
  EXPECT_EQ(hero->_currentExperience, 0) << "no table";
  // The table is put back before the hero dies, so the second zero can come only from its death. A
  // gain of 50 would otherwise show as 50, since it is below the first threshold.
  hero->ExperienceLevels = {100, 250};
  hero->ApplyDamage(10000);
  manager->GainExperience(50, hero->transform().position());
  EXPECT_EQ(hero->_currentExperience, 0) << "dead";
}

// Each case runs the whole choice: store a name, start a manager, then look at the hero, its
// barracks and the warnings. The override wins over a stored name, so Hine with an override of
// Whiro fields index 4.
TEST_F(HeroTest, TheStoredChoiceOrTheDesignersOverrideFieldsItsTemplate) {
  struct Case {
    const char* stored;
    HeroChoice overwrite;
    int fielded;  // index into the six, or -1 for no hero
    int warnings;
  };
  // Names must match an entry of HeroIDs exactly. A different case or a longer form counts as
  // unknown, which gives one warning and no hero.
  const std::vector<Case> cases = {
      {"Hine", HeroChoice::None, 3, 0},
      {"Tane", HeroChoice::None, 0, 0},
      {"Ruaumoko", HeroChoice::None, 5, 0},
      {"Hine", HeroChoice::Whiro, 4, 0},
      {"", HeroChoice::Whiro, 4, 0},
      {"", HeroChoice::None, -1, 0},  // a new player has chosen nobody yet
      {"Maui", HeroChoice::None, -1, 1},
      {"hine", HeroChoice::None, -1, 1},
      {"Hine_Takurua", HeroChoice::None, -1, 1},
  };
  const std::vector<engine::GameObject*> six = SixHeroes();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stored) + " / " + std::to_string(static_cast<int>(c.overwrite)));
    // Drops the choice the previous case stored, which would otherwise field a hero in the cases
    // that expect none.
    engine::PlayerPrefs::UseMemoryBackend();
    if (*c.stored) PlayerPrefUtil::SetHeroSelected(c.stored);
    // Created anew for each case and before the manager, so it counts the warnings of this start
    // alone.
    engine::LogCapture log;
    Hero_Manager* manager = MakeManager(six, c.overwrite);
    UnitCreep_Hero* hero = Fielded(manager);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warnings);
    if (c.fielded < 0) {
      EXPECT_EQ(hero, nullptr);
      // Without a hero the barracks keeps no slot at all, so there is nothing for it to respawn.
      EXPECT_EQ(manager->_heroBarracks->_unitCount, 0);
    } else {
      ASSERT_NE(hero, nullptr);
      // Compares the component itself, since a matching name alone would not prove that the
      // manager took the template at that index.
      EXPECT_EQ(manager->_heroTemplate.get(), six[static_cast<size_t>(c.fielded)]->GetComponent<UnitCreep_Hero>());
      EXPECT_EQ(hero->unitName, HeroList::HeroIDs[static_cast<size_t>(c.fielded)]);
      EXPECT_EQ(hero->type, _CreepType::Defense);
      // Far more than the 60 units of this path, so the rally radius does not hold the hero back
      // anywhere along it.
      EXPECT_EQ(manager->_heroBarracks->_unitRallyRadius, 1000);
      EXPECT_FALSE(manager->_heroBarracks->ShowRallyRange);
    }
    // The manager is removed before the next case, so that two of them never compete over the same
    // level.
    manager->gameObject()->SetActive(false);
    engine::Destroy(manager->gameObject());
    Frames(1);
  }
}

// The choice is a valid name here, unlike the unknown names above; what is lacking is the template
// at its index. The warning must name the hero. The kill then takes the experience route with no
// hero at its end, which must not stop the level.
TEST_F(HeroTest, AMissingTemplateFieldsNoHeroWithAWarningAndTheLevelPlaysOn) {
  PlayerPrefUtil::SetHeroSelected("Whiro");
  engine::LogCapture log;
  Hero_Manager* manager = MakeManager({HeroKind("Tane")});  // Whiro's template is not there
  EXPECT_EQ(Fielded(manager), nullptr);
  EXPECT_TRUE(log.Contains("Whiro", engine::LogLevel::Warning));
  KillAt({0, 0, 0}, 5);  // a kill with no hero to gain from
  RunSeconds(1);
  EXPECT_FALSE(Vantor::GameControl::IsGameOver());
}

// The hero takes slot 0 and the pets slots 1 and 2. The respawn lengths follow the same order: 5
// from the manager, then 3 for each pet.
TEST_F(HeroTest, PetsOfLevelOneAreTwoMoreSlotsFieldedWithTheHero) {
  engine::GameObject* pet = MakeCreepKind("Kaka", [](UnitCreep& u) { u.type = _CreepType::Defense; });
  Hero_Manager* manager = MakeManager({HeroKind("Tane", {100, 250}, [pet](UnitCreep_Hero& h) {
    h._petTemplate = pet->GetComponent<UnitCreep>();
    h._minLevelForPet = 1;
    h._numberOfPets = 2;
    h._petRespawnTime = 3;
  })});
  PlayerPrefUtil::SetHeroSelected("Tane");
  UnitCreep_Hero* hero = Fielded(manager);
  ASSERT_NE(hero, nullptr);
  Barracks* barracks = manager->_heroBarracks.get();
  ASSERT_EQ(barracks->_unitCount, 3);
  EXPECT_EQ(barracks->_unitRespawnLengths, (std::vector<float>{5, 3, 3}));
  for (size_t slot : {1u, 2u}) {
    ASSERT_NE(barracks->_units[slot].get(), nullptr) << "pets come at once";
    EXPECT_EQ(barracks->_units[slot]->unitName, "Kaka");
  }
  // 300 is past the threshold of 100, so the hero reaches level 2 with 200 left. Pets are called
  // once, on reaching _minLevelForPet, and not again at each level after it.
  hero->GainExperience(300);
  EXPECT_EQ(barracks->_unitCount, 3) << "a level-up past the pets' level calls no more";
}

// The same pets with a minimum level of 2: only the hero's slot exists at first, and 101
// experience brings the other two.
TEST_F(HeroTest, PetsOfLevelTwoComeWithTheLevelUp) {
  engine::GameObject* pet = MakeCreepKind("Kaka", [](UnitCreep& u) { u.type = _CreepType::Defense; });
  Hero_Manager* manager = MakeManager({HeroKind("Tane", {100, 250}, [pet](UnitCreep_Hero& h) {
    h._petTemplate = pet->GetComponent<UnitCreep>();
    h._minLevelForPet = 2;
    h._numberOfPets = 2;
  })});
  PlayerPrefUtil::SetHeroSelected("Tane");
  UnitCreep_Hero* hero = Fielded(manager);
  ASSERT_NE(hero, nullptr);
  Barracks* barracks = manager->_heroBarracks.get();
  EXPECT_EQ(barracks->_unitCount, 1);
  hero->GainExperience(101);
  EXPECT_EQ(barracks->_unitCount, 3);
  // The slots are added during GainExperience, but the barracks needs a frame to fill them.
  Frames(1);
  EXPECT_NE(barracks->_units[2].get(), nullptr);
}

// Follows one aura through locked, started, gone and started again. The instance does not outlive
// the hero's death, so the return has to start a new one, which works only because the level was
// kept.
TEST_F(HeroTest, ALevelUpStartsTheContinuousAbilitiesOfThatLevelAndAReturningHeroStartsThemAgain) {
  auto auraSource = engine::GameObject::CreateTemplate("Aura");
  auto* aura = auraSource->AddComponent<Unit_Ability>();
  aura->EffectTiming = Unit_Ability::Timing::Continuous;
  aura->EffectTargetType = Unit_Ability::TargetType::Defender;
  aura->EffectSizeAsRadius = {3, 0, 0};
  aura->minimumStatLevel = 2;
  Hero_Manager* manager = MakeManager({HeroKind("Tane", {100, 250}, [aura](UnitCreep_Hero& h) {
    // The ability sits in the first stat block although it needs level 2. It starts at level 2 all
    // the same, so what unlocks it is minimumStatLevel and not the block it is listed in.
    h.stats[0].unitAbilities.emplace_back(aura);
  })});
  PlayerPrefUtil::SetHeroSelected("Tane");
  UnitCreep_Hero* hero = Fielded(manager);
  ASSERT_NE(hero, nullptr);
  // Requires both an active object and _started, so that copies which merely exist on a unit are
  // not counted as running.
  auto running = [&] {
    int n = 0;
    for (Unit_Ability* a : world.FindObjectsOfType<Unit_Ability>())
      n += a->gameObject()->activeInHierarchy() && a->_started ? 1 : 0;
    return n;
  };
  RunSeconds(1);
  EXPECT_EQ(running(), 0) << "locked at level 1";
  hero->GainExperience(101);
  Frames(2);
  EXPECT_EQ(running(), 1);
  hero->ApplyDamage(10000);
  RunSeconds(1);
  EXPECT_EQ(running(), 0) << "gone with the fallen hero";
  // Together with the second above this makes 5.5 s since the death, past the respawn time of 5
  // with room for the aura to start.
  RunSeconds(4.5f);
  ASSERT_FALSE(hero->IsDestroyed());
  EXPECT_EQ(running(), 1) << "back with the hero, who kept its level";
}

// 120 experience gives level 2 with 20 left. These must survive the death, while the hit points
// must not: they come back as the full 500.
TEST_F(HeroTest, AFallenHeroReturnsAfterTheRespawnTimeWithItsLevel) {
  Hero_Manager* manager = MakeManager({HeroKind("Tane")});
  PlayerPrefUtil::SetHeroSelected("Tane");
  UnitCreep_Hero* hero = Fielded(manager);
  ASSERT_NE(hero, nullptr);
  hero->GainExperience(120);
  ASSERT_EQ(hero->_currentLevel, 2);
  hero->ApplyDamage(10000);
  Frames(1);
  // The slot lets go of the fallen hero within a frame, so a later pointer in it means a real
  // return.
  EXPECT_EQ(manager->_heroBarracks->_units[0].get(), nullptr);
  RunSeconds(5.1f);
  UnitCreep_Hero* back = manager->_selectedHero.get();
  ASSERT_NE(back, nullptr);
  // Since the object is reused, anything a new life must not inherit has to be reset on return;
  // nothing is freshly constructed.
  EXPECT_EQ(back, hero) << "the same object, back from the pool";
  EXPECT_FALSE(back->IsDestroyed());
  EXPECT_EQ(back->_currentLevel, 2);
  EXPECT_EQ(back->_currentExperience, 20);
  EXPECT_EQ(back->currentActiveStat, 1);
  EXPECT_FLOAT_EQ(back->HP, 500);
}

// The ordered spot (12, 0, 3) lies beside the path, so the rally point snaps to (12, 0, 0). At
// speed 3 the walk of about 12 units takes some 4 s, which fits the 6 s allowed.
TEST_F(HeroTest, TheHeroWalksToTheRallyPointThePlayerMovedAndHoldsThere) {
  Hero_Manager* manager = MakeManager({HeroKind("Tane", {100, 250}, [](UnitCreep_Hero& h) { h.moveSpeed = 3; })});
  PlayerPrefUtil::SetHeroSelected("Tane");
  UnitCreep_Hero* hero = Fielded(manager);
  ASSERT_NE(hero, nullptr);
  Barracks* barracks = manager->_heroBarracks.get();

  ASSERT_EQ(PlayerCommands::Execute(PlayerCommand::SetHeroRallyPoint(hero->instanceID, {12, 0, 3})), "");
  ExpectVec(barracks->RallyEndPoint, {12, 0, 0});
  // Its one slot stands the barracks' offset radius (2) across the path from the rally point.
  RunSeconds(6);
  ExpectVec(hero->transform().position(), {12, 0, -2}, 0.05f);
  // The longer wait catches a hero that reaches its place and then drifts or walks on.
  RunSeconds(3);
  SCOPED_TRACE("held where it stopped");
  ExpectVec(hero->transform().position(), {12, 0, -2}, 0.05f);
}

// Each refusal has its own cause. The spot at x = 25 is out of reach for a radius of 8, while (4,
// 0, 0) is within it, so the last two cases can be refused only because of the unit they name.
TEST_F(HeroTest, RefusedHeroRallyCommandsLeaveTheRallyPointWhereItWas) {
  Hero_Manager* manager = MakeManager({HeroKind("Tane")});
  PlayerPrefUtil::SetHeroSelected("Tane");
  UnitCreep_Hero* hero = Fielded(manager);
  ASSERT_NE(hero, nullptr);
  Barracks* barracks = manager->_heroBarracks.get();
  barracks->_unitRallyRadius = 8;  // a reach short of the pointed spot
  // Copied, not referenced, so that a command which moved the point would show up in the
  // comparison.
  const engine::Vec3 before = barracks->RallyEndPoint;
  struct Case {
    const char* name;
    PlayerCommand command;
    std::string answer;
  };
  const std::vector<Case> cases = {
      {"out of range", PlayerCommand::SetHeroRallyPoint(hero->instanceID, {25, 0, 0}),
       PlayerCommands::OutOfRallyRangeMessage()},
      {"not the hero", PlayerCommand::SetHeroRallyPoint(hero->instanceID + 1, {4, 0, 0}),
       PlayerCommands::NoRallyMessage()},
      {"no unit", PlayerCommand::SetHeroRallyPoint(-1, {4, 0, 0}), PlayerCommands::NoRallyMessage()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PlayerCommands::Execute(c.command), c.answer);
    ExpectVec(barracks->RallyEndPoint, before);
  }
}

// Plays a drag with the mouse and listens to the command layer. The button stays down for two
// frames, yet a single command may be sent for the whole gesture.
TEST_F(HeroTest, DraggingTheHerosRallyPointSendsOneHeroRallyCommand) {
  MakeCameraOverTerrain();
  Hero_Manager* manager = MakeManager({HeroKind("Tane")});
  PlayerPrefUtil::SetHeroSelected("Tane");
  UnitCreep_Hero* hero = Fielded(manager);
  ASSERT_NE(hero, nullptr);
  std::vector<PlayerCommand> sent;
  engine::Object listener;
  // The callback refers to `sent` on this test's stack while the event itself is static, so the
  // listener has to be unsubscribed before the test returns.
  PlayerCommands::onCommandE.Subscribe(listener, [&](const PlayerCommand& c, const std::string& answer) {
    EXPECT_EQ(answer, "");
    sent.push_back(c);
  });

  engine::HeadlessInput input;
  // The pixel is computed from the wanted world point, so the test does not depend on where the
  // camera stands. The point (-7, 0, 2) lies off the path and ends up as (-7, 0, 0).
  const engine::Vec3 pixel = engine::Camera::main()->WorldToScreenPoint({-7, 0, 2});
  manager->_heroBarracks->BeginSettingRallyPoint();
  input.MoveMouse(engine::Vec2(pixel.x, pixel.y));
  // The pointer rests on the spot for some frames before the press, so the drag already follows it
  // when the button goes down.
  Frames(3);
  input.PressMouse();
  Frames(2);
  input.ReleaseMouse();
  Frames(1);
  ASSERT_EQ(sent.size(), 1u);
  // A hero is addressed by its unit ID, so the tower field stays at -1.
  EXPECT_EQ(sent[0].tower, -1);
  EXPECT_EQ(sent[0].unit, hero->instanceID);
  ExpectVec(manager->_heroBarracks->RallyEndPoint, {-7, 0, 0}, 0.05f);
  PlayerCommands::onCommandE.Unsubscribe(listener);
}

}  // namespace
}  // namespace level_test
