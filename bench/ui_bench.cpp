// The level interface's cost per frame at 1280 x 720 in the off-screen renderer: the full HUD, the build menu, an
// open tower panel and 100 towers' range markers, against an empty scene. Each frame is the whole World::Step
// (layout, pointer routing, game code, drawing); the counters give the median and the 99th percentile in
// milliseconds, and the difference of the medians is what the interface adds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/RegisterEngineTypes.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/core/DataFolder.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/input/HeadlessInput.hpp"
#include "engine/platform/PlatformServices.hpp"
#include "engine/render/RenderService.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/Resources.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "engine/ui/Interface.hpp"
#include "game/RegisterGameTypes.hpp"
#include "game/core/Vantor.hpp"
#include "game/towers/UnitTower.hpp"
#include "game/ui/UIMainControl.hpp"
#include "game/ui/UITowerView.hpp"

using namespace engine;

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFrames = 600;

double Percentile(std::vector<double> values, double fraction) {
  auto at = values.begin() + static_cast<std::ptrdiff_t>(fraction * static_cast<double>(values.size() - 1));
  std::nth_element(values.begin(), at, values.end());
  return *at;
}

void Setup() {
  engine::RegisterEngineTypes();
  Vantor::RegisterGameTypes();
  Audio::UseNullBackend();
  PlayerPrefs::UseMemoryBackend();
  DataFolder::SetRoot(VANTOR_DATA_DIR);
  Resources::Clear();
  Vantor::Vantor::ResetDB();
}

// The level interface, one open tower panel and `markers` range markers standing on the ground.
void AddInterface(World& world, int markers) {
  GameObject* root = world.CreateObject("Interface");
  auto* control = root->AddComponent<Vantor::UIMainControl>();
  const GameObject* source = Resources::Load("ui/LevelInterface");
  GameObject* made = world.Instantiate(*source);
  // Made here rather than from the control's template, so the control is told its menus, which start closed.
  control->pauseMenuObj = engine::Interface::FindChild(*made, "PauseMenu");
  control->perkMenuObj = engine::Interface::FindChild(*made, "PerkMenu");
  const GameObject* towerSource = Resources::Load("DB_Vantor/Towers/Pa_Forest_1");
  GameObject* towerObject = world.Instantiate(*towerSource, Vec3{0, 0, 0}, Quat{1, 0, 0, 0});
  world.Run(2, kFrame);
  Vantor::UITowerView::Show(towerObject->GetComponent<Vantor::UnitTower>());
  for (int i = 0; i < markers; ++i) {
    GameObject* marker = world.CreateObject("Range");
    marker->transform().SetPosition({static_cast<float>(i % 10) * 1.5f - 7, 0, static_cast<float>(i / 10) * 1.5f - 7});
    marker->transform().SetLocalScale({6, 6, 6});
    marker->AddComponent<SpriteRenderer>()->sprite = "ui/indicators/range_circle.svg";
  }
}

void RunFrames(benchmark::State& state, bool withInterface) {
  Setup();
  std::vector<double> frames;
  for (auto _ : state) {
    World world{PlatformServices()};
    RenderService::Of(world).EnableOffscreen(1280, 720);
    HeadlessInput input;
    SceneManager::LoadSceneNow("Empty");
    if (withInterface) AddInterface(world, 100);
    world.Run(30, kFrame);  // images load, the panel opens
    frames.clear();
    for (int i = 0; i < kFrames; ++i) {
      // The pointer moves over the interface every frame, so routing has work.
      input.MoveMouse({static_cast<float>(100 + (i * 7) % 1000), static_cast<float>(60 + (i * 3) % 600)});
      const Clock::time_point start = Clock::now();
      world.Step(kFrame);
      frames.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    // The heart of the HUD must be on the picture, or nothing interface-shaped was timed.
    const Color heart = RenderService::Of(world).ReadPixel(40, 720 - 35);
    if (withInterface && !(heart.r > 0.6f && heart.g < 0.45f)) state.SkipWithError("the HUD was not drawn");
  }
  state.counters["median_ms"] = Percentile(frames, 0.5);
  state.counters["p99_ms"] = Percentile(frames, 0.99);
  Resources::Clear();
  Vantor::Vantor::ResetDB();
}

void BM_EmptyScene(benchmark::State& state) { RunFrames(state, false); }
void BM_LevelInterface(benchmark::State& state) { RunFrames(state, true); }

}  // namespace

BENCHMARK(BM_EmptyScene)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelInterface)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
