// The menus' two waits a player feels: from start to the title screen drawn, and from the map to the first frame
// of Level01 (the closing cover's own animation not counted). Every cache (templates, pictures, synthesized music)
// starts empty in each round, as in a fresh process; the world draws into an off-screen 1280 x 720 surface. The
// level load is also timed without drawing (the game's own work: scene, templates, start-up, music) and with the
// level's pictures already decoded, since decoding its SVG art on the first draw is most of the cold figure. One
// music loop's synthesis is timed alone, as each music area's first track is made when its scene starts.
#include <benchmark/benchmark.h>

#include "engine/RegisterEngineTypes.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/core/DataFolder.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/PlatformServices.hpp"
#include "engine/render/Images.hpp"
#include "engine/render/RenderService.hpp"
#include "engine/scene/Resources.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "game/RegisterGameTypes.hpp"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void Setup() {
  RegisterEngineTypes();
  Vantor::RegisterGameTypes();
  Audio::UseNullBackend();
  DataFolder::SetRoot(VANTOR_DATA_DIR);
}

void FreshProcess(bool keepPictures = false) {
  Resources::Clear();
  if (!keepPictures) Images::Clear();
  AudioClip::ClearCache();
  PlayerPrefs::UseMemoryBackend();
}

void BM_StartToTitleDrawn(benchmark::State& state) {
  Setup();
  for (auto _ : state) {
    FreshProcess();
    World world{PlatformServices()};
    RenderService::Of(world).EnableOffscreen(1280, 720);
    if (!SceneManager::LoadSceneNow("Screen_Title")) state.SkipWithError("the title scene did not load");
    world.Step(kFrame);  // the first frame: Start, the title music, layout and drawing
  }
}
BENCHMARK(BM_StartToTitleDrawn)->Unit(benchmark::kMillisecond);

// Arguments: drawn (1) or not (0); pictures decoded before (1) or not (0).
void BM_Level01LoadFromTheMap(benchmark::State& state) {
  Setup();
  const bool drawn = state.range(0) != 0, warmPictures = state.range(1) != 0;
  if (warmPictures) {  // decode Level01's pictures once, as a second visit finds them
    World world{PlatformServices()};
    RenderService::Of(world).EnableOffscreen(1280, 720);
    SceneManager::LoadSceneNow("Level01");
    world.Step(kFrame);
  }
  for (auto _ : state) {
    state.PauseTiming();
    FreshProcess(warmPictures);
    {
      World world{PlatformServices()};
      if (drawn) RenderService::Of(world).EnableOffscreen(1280, 720);
      if (!SceneManager::LoadSceneNow("Screen_LevelSelect")) state.SkipWithError("the map did not load");
      world.Step(kFrame);
      state.ResumeTiming();
      // From the request to the end of Level01's first frame: the switch happens at the end of this frame.
      SceneManager::LoadScene("Level01");
      world.Step(kFrame);
      world.Step(kFrame);
      state.PauseTiming();
      if (SceneManager::GetActiveSceneName() != "Level01") state.SkipWithError("Level01 did not load");
    }
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Level01LoadFromTheMap)
    ->ArgNames({"drawn", "warmPictures"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({0, 0})
    ->Unit(benchmark::kMillisecond);

void BM_SynthesizeAMusicLoop(benchmark::State& state) {
  Setup();
  for (auto _ : state) {
    AudioClip::ClearCache();
    benchmark::DoNotOptimize(AudioClip::Load("sounds/music/forest_0.json"));
  }
}
BENCHMARK(BM_SynthesizeAMusicLoop)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
