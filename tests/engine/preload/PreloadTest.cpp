// The scene preload: the next scene built ahead and handed to its load, its templates and pictures cached and
// their textures made; a missing or broken scene ending the preload quietly, failed, for its load to report; and
// the release of what neither the world nor the preloaded scene uses.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/PlatformServices.hpp"
#include "engine/preload/Preload.hpp"
#include "engine/render/Images.hpp"
#include "engine/render/RenderService.hpp"
#include "engine/scene/Resources.hpp"
#include "engine/scene/SceneManager.hpp"
#include "tests/engine/scene/SceneTestData.hpp"

using namespace engine;

namespace {

// Start is the scene the world runs and Next is the one to preload. Start uses units/Kept with its
// picture and start.png, while Next uses units/Walker with its picture and ground.png. Neither
// scene refers to units/Extra or units/Old, so those two can stand for what is named by hand and
// for what may be freed.
class PreloadTest : public scenetest::TempData {
 protected:
  void SetUp() override {
    TempData::SetUp();
    // The picture cache does not belong to the world, so it is emptied here and again in TearDown;
    // otherwise IsCached could answer for a picture an earlier test loaded under the same path.
    Images::Clear();
    RenderService::Of(world).EnableOffscreen(320, 180);
    Write("scenes/Start.json", R"({"objects": [{"name": "Keeper", "components": [
        {"type": "SceneProbe", "icon": "art/start.png", "target": {"template": "units/Kept"}}]}]})");
    Write("units/Kept.json", R"({"name": "Kept", "components": [{"type": "SceneProbe", "icon": "art/kept.png"}]})");
    Write("units/Walker.json", R"({"name": "Walker", "components": [{"type": "SceneProbe", "icon": "art/walker.png"}]})");
    Write("units/Extra.json", R"({"name": "Extra", "components": [{"type": "SceneProbe", "icon": "art/extra.png"}]})");
    Write("units/Old.json", R"({"name": "Old", "components": [{"type": "SceneProbe", "icon": "art/old.png"}]})");
    Write("scenes/Next.json", R"({"objects": [{"name": "Level", "components": [
        {"type": "SceneProbe", "icon": "art/ground.png", "target": {"template": "units/Walker"}}]}]})");
    std::filesystem::create_directories(root() / "art");
    for (const char* name : {"start", "kept", "walker", "extra", "old", "ground"}) Picture(name);
    // Loaded last, once the scene's JSON, its template and its pictures are all on disk.
    ASSERT_TRUE(SceneManager::LoadSceneNow("Start"));
  }
  void TearDown() override {
    // Comes before the caches and the data go, because a test that stopped early can leave a
    // preload under way with its worker thread still decoding.
    Preload::Cancel();
    Images::Clear();
    TempData::TearDown();
  }
  // Writes an 8 x 8 picture in one opaque colour into art, which must exist by then. The tests ask
  // only whether a picture is cached, so all of them may look alike.
  void Picture(const std::string& name) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 40, 90, 20, 255));
    EXPECT_EQ(IMG_SavePNG(s, (root() / ("art/" + name + ".png")).string().c_str()), 0);
    SDL_FreeSurface(s);
  }
  // Steps frames until the preload ends; false if it did not within ten seconds of real time (the worker thread
  // decodes in real time, however fast the frames go).
  bool UntilDone() {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Both conditions are checked on each pass, and IsDone is asked once more after the loop, so a
    // preload that ends during the last step still counts as done.
    while (!Preload::IsDone() && std::chrono::steady_clock::now() < limit) {
      world.Step(1.0f / 60);
      // Gives the worker thread real time between steps instead of spinning through thousands of
      // frames while it decodes.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return Preload::IsDone();
  }
  // Looks for an exact match, so the path must be written as it is given to Resources::Load, with
  // no folder root or .json ending.
  static bool Cached(const std::string& path) {
    for (const std::string& cached : Resources::CachedPaths())
      if (cached == path) return true;
    return false;
  }
  World world{PlatformServices()};
  SceneService& scenes() { return *world.GetService<SceneService>(); }
};

TEST_F(PreloadTest, TheNextSceneIsBuiltAheadWithItsTemplatesPicturesAndTextures) {
  LogCapture log;
  // Counted after Start is loaded and before the preload begins, so the later difference belongs
  // to the preload alone.
  const size_t texturesBefore = RenderService::Of(world).textureCount();
  Preload::Scene("Next", {"units/Extra"});
  EXPECT_FALSE(Preload::IsDone()) << "the work waits for the end of a frame";
  ASSERT_TRUE(UntilDone());
  EXPECT_FALSE(Preload::Failed());
  EXPECT_EQ(Preload::SceneName(), "Next");
  EXPECT_TRUE(Cached("units/Walker")) << "referred to by the scene";
  EXPECT_TRUE(Cached("units/Extra")) << "named to the preload";
  for (const char* picture : {"art/ground.png", "art/walker.png", "art/extra.png"}) {
    EXPECT_TRUE(Images::IsCached(picture)) << picture;
  }
  // One new texture each for ground, walker and extra: the scene's own picture, the picture of the
  // template it refers to, and that of the template named in the call.
  EXPECT_EQ(RenderService::Of(world).textureCount(), texturesBefore + 3);
  EXPECT_EQ(scenes().offeredName(), "Next");

  ASSERT_TRUE(SceneManager::LoadScene("Next"));
  // The load is asked for first and its result is looked at after a step, so the active name and
  // the emptied offer are checked only then.
  world.Step(1.0f / 60);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "Next");
  EXPECT_EQ(scenes().offeredName(), "") << "the load took the scene built ahead";
  GameObject* level = world.Find("Level");
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->GetComponent<scenetest::SceneProbe>()->target->name(), "Walker");
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(PreloadTest, AMissingOrBrokenSceneEndsThePreloadFailedAndItsLoadReportsIt) {
  struct Case {
    const char* what;
    const char* scene;
    const char* text;  // nullptr: no file
  };
  // The cases fail at different depths: no file at all, text that stops in the middle of the JSON,
  // and valid JSON whose template reference leads nowhere.
  for (const Case& c : {Case{"missing", "Gone", nullptr}, Case{"not JSON", "Torn", "{\"objects\": ["},
                        Case{"a template that is not there", "Dangling",
                             R"({"objects": [{"components": [{"type": "SceneProbe", "target": {"template": "units/None"}}]}]})"}}) {
    SCOPED_TRACE(c.what);
    if (c.text) Write(std::string("scenes/") + c.scene + ".json", c.text);
    // Loaded anew in each round so there is a template that no object refers to, which a release
    // would be free to drop if it went ahead.
    Resources::Load("units/Old");
    Preload::Scene(c.scene);
    ASSERT_TRUE(UntilDone());
    EXPECT_TRUE(Preload::Failed());
    EXPECT_EQ(scenes().offeredName(), "");
    Preload::ReleaseUnused();
    EXPECT_TRUE(Cached("units/Old")) << "nothing is freed when the next scene's needs are unknown";
    // Capturing starts only after the preload has ended, so the error found below must come from
    // the load itself.
    LogCapture log;
    EXPECT_FALSE(SceneManager::LoadScene(c.scene));
    world.Step(1.0f / 60);
    // A refused load leaves the running scene in place, which also gives the next case the same
    // starting point.
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Start");
    EXPECT_TRUE(log.Contains(c.scene, LogLevel::Error));
  }
}

TEST_F(PreloadTest, ReleaseFreesWhatNeitherTheWorldNorTheNextSceneUses) {
  Resources::Load("units/Old");
  Images::Load("art/old.png");
  Images::Load("art/start.png");
  // Makes a texture for a picture nothing uses, so the release has exactly one texture to drop.
  RenderService::Of(world).PrepareTexture("art/old.png");
  world.Step(1.0f / 60);
  Preload::Scene("Next");
  ASSERT_TRUE(UntilDone());
  // Taken after the preload, which makes textures of its own; from here only the one for old.png
  // should go, hence the minus one below.
  const size_t textures = RenderService::Of(world).textureCount();
  Preload::ReleaseUnused();
  EXPECT_FALSE(Cached("units/Old"));
  EXPECT_FALSE(Images::IsCached("art/old.png"));
  EXPECT_EQ(RenderService::Of(world).textureCount(), textures - 1);
  EXPECT_TRUE(Cached("units/Kept")) << "the world's objects refer to it";
  EXPECT_TRUE(Images::IsCached("art/start.png")) << "a picture of the world's objects";
  EXPECT_TRUE(Cached("units/Walker")) << "the next scene refers to it";
  EXPECT_TRUE(Images::IsCached("art/ground.png"));
  // Loading after the release shows that the scene built ahead still has the template it refers
  // to.
  ASSERT_TRUE(SceneManager::LoadScene("Next"));
  world.Step(1.0f / 60);
  EXPECT_EQ(world.Find("Level")->GetComponent<scenetest::SceneProbe>()->target->name(), "Walker");
}

TEST_F(PreloadTest, AskingForAnotherSceneDropsTheSceneBuiltForTheFirst) {
  Preload::Scene("Next");
  ASSERT_TRUE(UntilDone());
  EXPECT_EQ(scenes().offeredName(), "Next");
  Preload::Scene("Start");
  // The first scene is dropped by the call itself, with no step in between, so a load cannot pick
  // it up while the second is being built.
  EXPECT_EQ(scenes().offeredName(), "");
  ASSERT_TRUE(UntilDone());
  EXPECT_EQ(scenes().offeredName(), "Start");
}

}  // namespace
