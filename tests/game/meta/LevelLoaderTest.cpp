// The loader's preload and release between the map and a level: the chosen level is ready before the cover has
// closed, and going back and forth keeps no more objects, templates, pictures, textures or clips than the first
// time round.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/core/DataFolder.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/PlatformServices.hpp"
#include "engine/preload/Preload.hpp"
#include "engine/render/Images.hpp"
#include "engine/render/RenderService.hpp"
#include "engine/scene/Resources.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "game/meta/LevelLoader.hpp"
#include "game/meta/LoadScene.hpp"
#include "tests/support/HeadlessWorld.hpp"

using namespace engine;

namespace {

// What stays in memory between scenes.
struct Held {
  size_t objects, templates, pictures, textures, clips;
  bool operator==(const Held&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Held& h) {
  return out << h.objects << " objects, " << h.templates << " templates, " << h.pictures << " pictures, " << h.textures
             << " textures, " << h.clips << " clips";
}

bool Contains(const std::vector<std::string>& paths, const std::string& path) {
  return std::find(paths.begin(), paths.end(), path) != paths.end();
}

struct LevelLoaderTest : ::testing::Test {
  World world{PlatformServices()};
  void SetUp() override {
    Audio::UseNullBackend();
    PlayerPrefs::UseMemoryBackend();
    DataFolder::SetRoot(VANTOR_DATA_DIR);
    RenderService::Of(world).EnableOffscreen(640, 360);
  }
  void TearDown() override { PlayerPrefs::UseMemoryBackend(); }

  Held Now() const {
    return {Object::LiveCount(), Resources::CachedPaths().size(), Images::CachedPaths().size(),
            RenderService::Of(const_cast<World&>(world)).textureCount(), AudioClip::CachedPaths().size()};
  }
  static bool SceneIs(const char* name) { return SceneManager::GetActiveSceneName() == name; }
  // Goes to `scene` through the intermediary scene and steps its first frames; false if it did not get there.
  bool GoTo(const char* scene) {
    LevelLoader::Get().LoadLevel(scene);
    testsupport::SecondsUntil(world, [&] { return SceneIs(scene); }, 10);
    testsupport::Frames(world, 2);
    return SceneIs(scene);
  }
};

TEST_F(LevelLoaderTest, TheChosenLevelIsPreloadedBeforeItLoads) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("Screen_LevelSelect"));
  testsupport::Frames(world, 2);
  world.FindObjectOfType<LoadScene>()->LoadLevel("Level01");
  testsupport::Frames(world, 1);
  EXPECT_EQ(Preload::SceneName(), "Level01") << "from the press, while the cover closes";
  // What the level finds made, seen on the intermediary scene once the preload has ended.
  bool ended = false, ground = false;
  std::vector<std::string> templates;
  testsupport::SecondsUntil(world, [&] {
    if (SceneIs("Screen_BetweenLevels") && Preload::IsDone()) {
      ended = true;
      ground = Images::IsCached("art/sample/ground.svg");
      templates = Resources::CachedPaths();
    }
    return SceneIs("Level01");
  }, 10);
  ASSERT_TRUE(SceneIs("Level01"));
  EXPECT_TRUE(ended);
  EXPECT_TRUE(ground);
  for (const char* path : {"ui/LevelInterface", "DB_Vantor/Creeps/Walker", "DB_Vantor/TowerDB"})
    EXPECT_TRUE(Contains(templates, path)) << path;
}

TEST_F(LevelLoaderTest, GoingBetweenTheMapAndALevelKeepsNoMoreThanTheFirstTime) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("Screen_LevelSelect"));
  testsupport::Frames(world, 2);
  ASSERT_TRUE(GoTo("Level01"));
  ASSERT_TRUE(GoTo("Screen_LevelSelect"));
  const Held map = Now();
  EXPECT_FALSE(Contains(Resources::CachedPaths(), "ui/LevelInterface")) << "the level's interface is freed at the map";
  EXPECT_FALSE(Images::IsCached("art/sample/ground.svg")) << "and so is its ground";
  ASSERT_TRUE(GoTo("Level01"));
  const Held level = Now();
  ASSERT_TRUE(GoTo("Screen_LevelSelect"));
  EXPECT_EQ(Now(), map);
  ASSERT_TRUE(GoTo("Level01"));
  EXPECT_EQ(Now(), level);
}

}  // namespace
