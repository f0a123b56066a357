// The game's heroes in the game's levels: the chosen hero is fielded in Level01 and levels up from the kills it
// makes; a new player fields none; every hero template loads with both languages, three levels and an ability.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/Audio.hpp"
#include "engine/core/DataFolder.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/PlatformServices.hpp"
#include "engine/scene/Resources.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "game/abilities/HeroList.hpp"
#include "game/abilities/Hero_Manager.hpp"
#include "game/abilities/UnitCreep_Hero.hpp"
#include "game/abilities/Unit_Ability.hpp"
#include "game/core/GameControl.hpp"
#include "game/core/ResourceManager.hpp"
#include "game/core/Vantor.hpp"
#include "game/meta/PlayerPrefUtil.hpp"
#include "game/paths/SpawnManager.hpp"
#include "game/towers/Barracks.hpp"
#include "support/HeadlessWorld.hpp"
#include "support/ShippedData.hpp"

namespace {

// Runs the shipped heroes in the shipped Level01. The choice has to be stored before StartLevel01,
// which loads the scene and lets the manager field the hero; after that the tests only let time
// pass or add experience.
class LevelHeroTest : public ::testing::Test {
 protected:
  // The fixed seed makes the fights come out the same each time, which matters where a test waits
  // for kills within a time limit.
  void SetUp() override {
    engine::Random::Seed(3);
    previous_ = testsupport::UseShippedData();  // a level-up sounds: no device is looked for
  }
  // Puts the previous data root back, since later tests in the same process would otherwise read
  // the shipped data.
  void TearDown() override { testsupport::LeaveShippedData(previous_); }

  /// Level01 loaded and past its first frames, the hero (if any) fielded.
  Hero_Manager* StartLevel01() {
    // A non-fatal check, because googletest's fatal ones cannot be used in a function that returns
    // a value. Callers therefore test the returned manager for null themselves.
    EXPECT_TRUE(engine::SceneManager::LoadSceneNow("Level01"));
    testsupport::Frames(world, 3);
    return Hero_Manager::Instance.get();
  }

  // One world serves the whole test, even when a test loads Level01 several times. Pointers to a
  // manager or hero from an earlier load must not be used after the next one.
  engine::World world{engine::PlatformServices()};
  std::filesystem::path previous_;
};

// No experience is handed out here: the level-up has to come from real kills near the hero. The
// wait ends as soon as level 2 is reached or after 120 s, and the checks after it tell the two
// apart.
TEST_F(LevelHeroTest, TheChosenHeroIsFieldedInLevel01AndLevelsUpFromItsKills) {
  PlayerPrefUtil::SetHeroSelected("Tane");
  int kills = 0;
  engine::Object ear;
  // Subscribed before the level loads, so no early kill is missed.
  Vantor::Vantor::onCreepDestroyedE.Subscribe(ear, [&kills](Vantor::UnitCreep*) { ++kills; });

  Hero_Manager* manager = StartLevel01();
  ASSERT_NE(manager, nullptr);
  UnitCreep_Hero* hero = manager->_selectedHero.get();
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->nameMaori, "Tāne Mahuta");
  EXPECT_EQ(hero->_currentLevel, 1);

  testsupport::SecondsUntil(world, [&] { return hero->_currentLevel >= 2; }, 120);
  EXPECT_EQ(hero->_currentLevel, 2);
  EXPECT_GT(kills, 0);
  EXPECT_EQ(hero->currentActiveStat, 1);
  Barracks* barracks = manager->_heroBarracks.get();
  EXPECT_EQ(barracks->_unitCount, 3) << "Tane's two kaka come at level 2";
  // The slots are there at once, the pets in them only after the barracks has had a frame.
  testsupport::Frames(world, 1);
  for (size_t pet : {1u, 2u}) EXPECT_NE(barracks->_units[pet].get(), nullptr);
  // The event is static and its callback refers to the local counter, so it has to be released
  // before the test ends.
  Vantor::Vantor::UnsubscribeAll(ear);
}

// Starts the level twice in one world, first with no stored choice and then with an unknown name.
// Only the second deserves a warning, because having chosen nobody is normal for a new player.
TEST_F(LevelHeroTest, ANewPlayerFieldsNoHeroAndAnUnknownChoiceOneWarning) {
  {
    // The block ends this capture before the second start, so each count belongs to one start.
    engine::LogCapture log;
    Hero_Manager* manager = StartLevel01();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->_selectedHero.get(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
  }
  PlayerPrefUtil::SetHeroSelected("Maui");
  engine::LogCapture log;
  Hero_Manager* manager = StartLevel01();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->_selectedHero.get(), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  // Long enough for attackers to spawn, which shows that the level runs on without a hero.
  testsupport::RunSeconds(world, 20);
  EXPECT_GT(Vantor::SpawnManager::instance->totalSpawnCount, 0) << "the level plays on";
}

// Checks the templates and not a fielded hero, so one load of the level covers all of them and no
// choice needs to be stored.
TEST_F(LevelHeroTest, EverySixHeroLoadsWithBothLanguagesThreeLevelsAndAnAbility) {
  engine::LogCapture log;
  Hero_Manager* manager = StartLevel01();
  ASSERT_NE(manager, nullptr);
  ASSERT_EQ(manager->_heroTemplates.size(), HeroList::HeroIDs.size());
  int withPets = 0;
  for (size_t i = 0; i < HeroList::HeroIDs.size(); ++i) {
    SCOPED_TRACE(HeroList::HeroIDs[i]);
    const UnitCreep_Hero* hero = manager->GetHeroTemplate(HeroList::HeroIDs[i]).get();
    ASSERT_NE(hero, nullptr);
    // The lookup by name and the position in the list must agree, because the manager's templates
    // follow the order of HeroIDs.
    EXPECT_EQ(hero, manager->_heroTemplates[i].get());
    for (const std::string* text : {&hero->unitName, &hero->nameMaori, &hero->desp, &hero->despMaori})
      EXPECT_FALSE(text->empty());
    EXPECT_EQ(hero->MaxLevel(), 3);
    EXPECT_EQ(hero->stats.size(), 3u);
    // The first entry leads from level 1 to 2 and the second from 2 to 3, so the later step has to
    // cost more.
    EXPECT_LT(hero->ExperienceLevels[0], hero->ExperienceLevels[1]);
    ASSERT_FALSE(hero->stats[0].unitAbilities.empty());
    // Abilities are listed in the first stat block and unlocked by their minimum level. Below 2
    // one would be open from the start; above MaxLevel it could never be used.
    for (const auto& entry : hero->stats[0].unitAbilities) {
      const Unit_Ability* ability = entry.get();
      ASSERT_NE(ability, nullptr);
      EXPECT_GE(ability->minimumStatLevel, 2) << "unlocked by a level-up";
      EXPECT_LE(ability->minimumStatLevel, hero->MaxLevel());
    }
    if (hero->_numberOfPets > 0) {
      ++withPets;
      EXPECT_NE(hero->_petTemplate.get(), nullptr);
      EXPECT_LE(hero->_minLevelForPet, hero->MaxLevel());
    }
  }
  // Without this the pet checks above could be skipped for each hero and the test would still
  // pass.
  EXPECT_GE(withPets, 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// Loads Level01 anew for each hero, shows that its ability stays idle at level 1, then grants the
// experience and waits for a real use against the attackers that come.
TEST_F(LevelHeroTest, EachHeroUsesTheAbilityItsLevelUnlocksAgainstLevel01sAttackers) {
  struct Case {
    const char* hero;
    int experience;  // enough for the level its ability needs
  };
  const std::vector<Case> cases = {{"Tane", 45},  {"Mahuika", 11}, {"Tawhirimatea", 11},
                                   {"Hine", 11},  {"Whiro", 11},   {"Ruaumoko", 11}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hero);
    // Stored before the load, since the manager reads the choice while the level starts. The new
    // choice replaces the one from the previous round.
    PlayerPrefUtil::SetHeroSelected(c.hero);
    Hero_Manager* manager = StartLevel01();
    ASSERT_NE(manager, nullptr);
    UnitCreep_Hero* hero = manager->_selectedHero.get();
    ASSERT_NE(hero, nullptr);
    // Either sign is enough. The check on the caster keeps abilities started by other units in the
    // level from being taken for the hero's.
    auto used = [hero] {
      // A cast leaves the hero's own copy cooling down, or a started instance in play.
      for (const auto& entry : hero->stats[0].unitAbilities)
        if (const Unit_Ability* own = entry.get(); own && !own->IsAvailable) return true;
      for (const Unit_Ability* a : hero->world()->FindObjectsOfType<Unit_Ability>())
        if (a->_started && a->_UnitCastingAbility.get() == hero) return true;
      return false;
    };
    // Time has to pass before the check, otherwise an ability that wrongly starts at level 1 would
    // not have had a chance to show.
    testsupport::RunSeconds(world, 1);
    EXPECT_FALSE(used()) << "locked at level 1";
    hero->GainExperience(c.experience);
    // The wait stops at the first use. If 60 s pass without one, the check below fails.
    testsupport::SecondsUntil(world, used, 60);
    EXPECT_TRUE(used());
  }
}

}  // namespace
