// The menus' two waits a player feels: from start to the title screen drawn, and from the map to the first frame
// of Level01 (the closing cover's own animation not counted). Every cache (templates, pictures, synthesized music)
// starts empty in each round, as in a fresh process; the world draws into an off-screen 1280 x 720 surface. The
// level load is also timed without drawing (the game's own work: scene, templates, start-up, music) and with the
// level's pictures already decoded, since decoding its SVG art on the first draw is most of the cold figure. One
// music loop's synthesis is timed alone, as each music area's first track is made when its scene starts.
// The whole start as a player makes it is timed too: the start button pressed on the map, the cover's closing
// animation, the intermediary scene and Level01's first frame, each frame paced to 60 a second as a window does,
// with and without the scene preload that works during the cover's animation.
#include <benchmark/benchmark.h>

#include "engine/RegisterEngineTypes.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/core/DataFolder.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/PlatformServices.hpp"
#include "engine/preload/PreloadService.hpp"
#include "engine/render/Images.hpp"
#include "engine/render/RenderService.hpp"
#include "engine/scene/Resources.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "game/RegisterGameTypes.hpp"
#include "game/core/Vantor.hpp"
#include "game/meta/LoadScene.hpp"

#include <algorithm>
#include <chrono>
#include <thread>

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
  // The tables hold templates from the resource cache: cleared with it, they are read again as a new process does.
  Vantor::Vantor::ResetDB();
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

// The platform's services, without the scene preload when `preload` is false.
std::vector<ServiceFactory> Services(bool preload) {
  std::vector<ServiceFactory> services = PlatformServices();
  if (!preload) std::erase(services, &MakeService<PreloadService>);
  return services;
}

// Argument: preload (1) or not (0). The time reported is the main thread's work from the frame in which the cover's
// animation ends (the intermediary scene is asked for) to the end of Level01's first frame: the frames the player
// waits through beyond the animation, without the pauses between paced frames. The counter longestCoverFrame is
// the longest frame while the cover closed (ms), where the preload does its main-thread share.
void BM_Level01StartThroughTheLoader(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  Setup();
  const bool preload = state.range(0) != 0;
  double longestCoverFrame = 0;
  for (auto _ : state) {
    FreshProcess();
    World world{Services(preload)};
    RenderService::Of(world).EnableOffscreen(1280, 720);
    if (!SceneManager::LoadSceneNow("Screen_LevelSelect")) state.SkipWithError("the map did not load");
    world.Step(kFrame);
    world.FindObjectOfType<LoadScene>()->LoadLevel("Level01");
    double waited = 0, longest = 0;
    bool pastCover = false;
    for (int frame = 0; frame < 600 && SceneManager::GetActiveSceneName() != "Level01"; ++frame) {
      const std::string before = SceneManager::GetActiveSceneName();
      const Clock::time_point start = Clock::now();
      world.Step(kFrame);
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      pastCover = pastCover || SceneManager::GetActiveSceneName() != before;
      if (pastCover) waited += ms;
      else longest = std::max(longest, ms);
      std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
    }
    const Clock::time_point start = Clock::now();
    world.Step(kFrame);  // Level01's first frame
    waited += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (SceneManager::GetActiveSceneName() != "Level01") state.SkipWithError("Level01 did not load");
    state.SetIterationTime(waited / 1000.0);
    longestCoverFrame += longest;
  }
  state.counters["longestCoverFrame"] = benchmark::Counter(longestCoverFrame, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Level01StartThroughTheLoader)
    ->ArgNames({"preload"})
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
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
