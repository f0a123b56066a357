// Every level of the map, loaded from the game's data and played headless for a few seconds with nobody building:
// it loads, starts its waves and logs no error or warning, and has eight to twenty waves, the last of which its wave
// banner knows as the final one. The levels after the first two are also checked for what
// their land promises: eight to twenty waves, the land's music, the next level, two challenges and an entry in the
// "Levels" table with a picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/audio/Audio.hpp"
#include "engine/core/DataFolder.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/PlatformServices.hpp"
#include "engine/scene/Resources.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "game/core/GameControl.hpp"
#include "game/core/ResourceManager.hpp"
#include "game/core/SceneQuery.hpp"
#include "game/core/Vantor.hpp"
#include "game/creeps/UnitCreep.hpp"
#include "game/meta/InfoDB.hpp"
#include "game/meta/LevelChallenges.hpp"
#include "game/meta/LevelInfo.hpp"
#include "game/meta/LevelLoader.hpp"
#include "game/meta/PlayMusicOnAwake.hpp"
#include "game/paths/SpawnManager.hpp"
#include "game/ui/UILevelOverlays.hpp"
#include "tests/support/HeadlessWorld.hpp"
#include "tests/support/ShippedData.hpp"

namespace {

// What an authored level is held to: key is its scene and table key, next must equal the
// controller's nextScene, and land its music area.
struct LevelCase {
  const char* key;
  const char* next;
  AudioManager::MusicArea land;
};

// The parameter is a level's index, counted from 0. Tests written with TEST_F share the fixture
// but have no parameter, so they must not call GetParam.
class LevelScenesPlayTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override { previous_ = testsupport::UseShippedData(); }
  void TearDown() override { testsupport::LeaveShippedData(previous_); }
  // Carries what UseShippedData returned from SetUp to TearDown, which hands it back to undo the
  // switch.
  std::filesystem::path previous_;
};

TEST_P(LevelScenesPlayTest, LoadsAndPlaysAFewSecondsWithoutComplaint) {
  const std::string key = LevelInfo::GetLevelNameByIndex(GetParam());
  SCOPED_TRACE(key);
  ASSERT_TRUE(LevelLoader::SceneExists(key)) << "the map shows a level only when its scene exists";
  // Seeded before the scene loads, so that random choices fall the same way in each run.
  engine::Random::Seed(3);
  // Made before the world, so that warnings logged while the scene loads are caught as well.
  engine::LogCapture log;
  engine::World world{engine::PlatformServices()};
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow(key));
  testsupport::RunSeconds(world, 6);
  // Any line above Debug level fails the test and is printed with its text.
  for (const engine::LogLine& line : log.Lines()) EXPECT_EQ(line.level, engine::LogLevel::Debug) << line.text;
  Vantor::SpawnManager* spawner = Vantor::SpawnManager::instance.get();
  ASSERT_NE(spawner, nullptr);
  EXPECT_GE(spawner->currentWaveID, 0) << "the first wave starts by itself";
  EXPECT_GT(spawner->totalSpawnCount, 0);
  EXPECT_FALSE(Vantor::GameControl::IsGameOver());
  EXPECT_GE(spawner->waveList.size(), 8u);
  EXPECT_LE(spawner->waveList.size(), 20u);
  const Vantor::UILevelOverlays* overlays = Vantor::FindInScene<Vantor::UILevelOverlays>();
  ASSERT_NE(overlays, nullptr);
  // The banner holds its own copy of the number, as a count and not an index: twelve waves need a
  // finalWave of 12. Adding a wave to a level means changing both.
  EXPECT_EQ(overlays->finalWave, static_cast<int>(spawner->waveList.size())) << "the banner announces the last wave";
}

// The upper end is left out: indices 0 to 14 make fifteen levels, and a further level needs a
// higher bound.
INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelScenesPlayTest, ::testing::Range(0, 15));

// The levels written by scripts/make_levels.py.
const LevelCase kAuthored[] = {
    {"Level03", "Level04", AudioManager::MusicArea::Forest},
    {"Level04", "Level05", AudioManager::MusicArea::Forest},
    {"Level05", "Level06", AudioManager::MusicArea::Forest},
    {"Level06", "Level07", AudioManager::MusicArea::Mudflats},
    {"Level07", "Level08", AudioManager::MusicArea::Mudflats},
    {"Level08", "Level09", AudioManager::MusicArea::Mudflats},
    {"Level09", "Level10", AudioManager::MusicArea::Mudflats},
    {"Level10", "Level11", AudioManager::MusicArea::Mudflats},
    {"Level11", "Level12", AudioManager::MusicArea::Mountains},
    {"Level12", "Level13", AudioManager::MusicArea::Mountains},
    {"Level13", "Level14", AudioManager::MusicArea::Mountains},
    {"Level14", "Level15", AudioManager::MusicArea::Mountains},
    {"Level15", "Screen_LevelSelect", AudioManager::MusicArea::Mountains},
};

TEST_F(LevelScenesPlayTest, AuthoredLevelsKeepTheirLandsPromises) {
  const InfoDB* table = InfoDB::LoadInfoList("Levels");
  ASSERT_NE(table, nullptr);
  for (const LevelCase& level : kAuthored) {
    SCOPED_TRACE(level.key);
    // A new world for each level, so that FindInScene cannot meet objects of the level before.
    engine::World world{engine::PlatformServices()};
    Vantor::ResourceManager::lastLevelValueList.clear();
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(level.key));
    // No frame is run here; the checks read the components as loading left them.
    const Vantor::SpawnManager* spawner = Vantor::FindInScene<Vantor::SpawnManager>();
    ASSERT_NE(spawner, nullptr);
    EXPECT_GE(spawner->waveList.size(), 8u);
    EXPECT_LE(spawner->waveList.size(), 20u);
    const Vantor::GameControl* control = Vantor::FindInScene<Vantor::GameControl>();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->nextScene, level.next);
    const PlayMusicOnAwake* music = Vantor::FindInScene<PlayMusicOnAwake>();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->MusicArea, level.land);
    const LevelChallenges* challenges = Vantor::FindInScene<LevelChallenges>();
    ASSERT_NE(challenges, nullptr);
    EXPECT_NE(challenges->challengeA.kind, LevelChallenges::Kind::None);
    EXPECT_NE(challenges->challengeB.kind, LevelChallenges::Kind::None);
    bool listed = false;
    // Keys, ImagesAssociated and MaoriDescriptions run in parallel, so one index must fit all
    // three. A key that is missing would pass this loop unnoticed, which is why listed is checked
    // after it.
    for (size_t i = 0; i < table->Keys.size(); ++i)
      if (table->Keys[i] == level.key) {
        listed = true;
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(VANTOR_DATA_DIR) / table->ImagesAssociated[i]));
        EXPECT_FALSE(table->MaoriDescriptions[i].empty());
      }
    EXPECT_TRUE(listed);
  }
}

// The mudflats' splitter: a Ponaturi elder struck down on its level releases its two young, who walk on.
TEST_F(LevelScenesPlayTest, APonaturiElderReleasesItsBroodWhenItFalls) {
  engine::Random::Seed(5);
  engine::World world{engine::PlatformServices()};
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Level06"));
  auto living = [](std::string_view name) {
    int count = 0;
    // Destroyed or inactive creeps can still be found in the scene, so only those really in play
    // are counted.
    for (Vantor::UnitCreep* creep : Vantor::FindAllInScene<Vantor::UnitCreep>())
      if (!creep->destroyed && creep->gameObject()->activeInHierarchy() && creep->unitName == name) ++count;
    return count;
  };
  Vantor::UnitCreep* elder = nullptr;
  // Runs the level until an elder walks. If several do, the last one found is kept.
  testsupport::SecondsUntil(world, [&] {
    for (Vantor::UnitCreep* creep : Vantor::FindAllInScene<Vantor::UnitCreep>())
      if (!creep->destroyed && creep->gameObject()->activeInHierarchy() && creep->unitName == "Ponaturi Elder")
        elder = creep;
    return elder != nullptr;
  }, 60);
  ASSERT_NE(elder, nullptr) << "the second wave brings elders";
  // Young may already be walking, so the test compares before and after: 3 before must become 5.
  const int young = living("Ponaturi Spawn");
  elder->DestroySelf(0);
  // The brood is counted only after two more frames, not straight after the elder's fall.
  testsupport::Frames(world, 2);
  EXPECT_EQ(living("Ponaturi Spawn"), young + 2);
}

}  // namespace
