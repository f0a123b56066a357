// The software renderer at 1280 x 720, off screen: a frame of Level01 (the whole frame: the level's logic and its
// drawing), through the kept ground picture and beside it with every renderer drawing, and 1,000 sprites that
// move every frame. Reports the median and p99 frame and frames per second. A run whose picture comes out empty
// stops with an error, so that a broken draw cannot look fast.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "engine/RegisterEngineTypes.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/core/DataFolder.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/PlatformServices.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Images.hpp"
#include "engine/render/RenderContext.hpp"
#include "engine/render/RenderService.hpp"
#include "engine/render/Window.hpp"
#include "engine/render/WindowState.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "game/RegisterGameTypes.hpp"

using namespace engine;

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;

double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  auto at = values.begin() + static_cast<std::ptrdiff_t>(fraction * static_cast<double>(values.size() - 1));
  std::nth_element(values.begin(), at, values.end());
  return *at;
}

void RegisterTypesOnce() {
  static bool done = [] {
    RegisterEngineTypes();
    Vantor::RegisterGameTypes();
    return true;
  }();
  (void)done;
}

// True when some pixel of the picture is not the background's.
bool DrewSomething(const RenderService& renderer, Color background) {
  for (int y = 0; y < 720; y += 9)
    for (int x = 0; x < 1280; x += 9) {
      Color c = renderer.ReadPixel(x, y);
      if (c.r != background.r || c.g != background.g || c.b != background.b) return true;
    }
  return false;
}

// Times `frames` frames of the world: each iteration is one frame, with its drawing.
template <class BeforeFrame>
void TimeFrames(benchmark::State& state, World& world, BeforeFrame before) {
  std::vector<double> frames;
  frames.reserve(1 << 14);
  for (auto _ : state) {
    before();
    auto start = Clock::now();
    world.Step(kFrame);
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (frames.size() < frames.capacity()) frames.push_back(seconds);
    state.SetIterationTime(seconds);
  }
  double median = Percentile(frames, 0.5);
  state.counters["frame_ms_median"] = median * 1e3;
  state.counters["frame_ms_p99"] = Percentile(frames, 0.99) * 1e3;
  state.counters["fps"] = 1.0 / median;
}

// Draws nothing and hands over no triangles: sorted first, it keeps every renderer after it drawing directly, as
// they all did before the ground's picture was kept. The old path of the Level01 benchmark.
class DrawsNothing : public Renderer {
  ENGINE_COMPONENT(DrawsNothing)
 public:
  void Draw(RenderContext&) override {}
};

std::vector<Color> AllPixels(const RenderService& renderer) {
  std::vector<Color> pixels;
  pixels.reserve(1280 * 720);
  for (int y = 0; y < 720; ++y)
    for (int x = 0; x < 1280; ++x) pixels.push_back(renderer.ReadPixel(x, y));
  return pixels;
}

// A frame of Level01, drawn through the kept ground picture or (`direct`) every renderer drawing. Before timing,
// a frame drawn both ways must match to the pixel, else the benchmark stops with an error.
void RenderLevel01(benchmark::State& state, bool direct) {
  RegisterTypesOnce();
  DataFolder::SetRoot(VANTOR_DATA_DIR);
  PlayerPrefs::UseMemoryBackend();
  Audio::UseNullBackend();
  Random::Seed(1);
  World world{PlatformServices()};
  RenderService& renderer = RenderService::Of(world);
  if (!renderer.EnableOffscreen(1280, 720) || !SceneManager::LoadSceneNow("Level01")) {
    state.SkipWithError("Level01 did not load");
    return;
  }
  GameObject* holder = world.CreateObject("DrawsNothing");
  holder->SetActive(false);
  holder->AddComponent<DrawsNothing>()->sortingOrder = std::numeric_limits<int>::min();
  world.Run(30, kFrame);  // warm-up: textures loaded, lists at their size
  if (!DrewSomething(renderer, Camera::main() ? Camera::main()->backgroundColor : Color::Black())) {
    state.SkipWithError("Level01 drew nothing");
    return;
  }
  // Time stands still for the comparison, so that both frames show the same moment.
  const float scale = Time::timeScale();
  Time::SetTimeScale(0);
  world.Step(kFrame);
  std::vector<Color> kept = AllPixels(renderer);
  holder->SetActive(true);
  world.Step(kFrame);
  const bool same = AllPixels(renderer) == kept;
  Time::SetTimeScale(scale);
  if (!same) {
    state.SkipWithError("the kept ground picture differs from drawing it");
    return;
  }
  holder->SetActive(direct);
  TimeFrames(state, world, [] {});
}
void BM_RenderLevel01(benchmark::State& state) { RenderLevel01(state, false); }
void BM_RenderLevel01_Direct(benchmark::State& state) { RenderLevel01(state, true); }
BENCHMARK(BM_RenderLevel01)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderLevel01_Direct)->UseManualTime()->Unit(benchmark::kMillisecond);

// `count` sprites of a 64 x 64 image sharing one texture, scattered over the view (seven sorting orders, so seven
// runs of one texture), each stepping every frame. Drawn off screen (SDL's software renderer, which draws each
// sprite alone), or in a window whose renderer can batch, with batches on or off.
enum class SpriteTarget { Offscreen, WindowBatched, WindowOneByOne };

// The window's last picture, read back after it was shown (Mesa's GL under Xvfb keeps it).
std::vector<Uint8> WindowPicture() {
  SDL_Renderer* sdl = WindowState::Get().renderer;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(sdl, &w, &h);
  std::vector<Uint8> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4);
  return pixels;
}

void MovingSprites(benchmark::State& state, SpriteTarget target) {
  const int count = static_cast<int>(state.range(0));
  const bool windowed = target != SpriteTarget::Offscreen;
  if (windowed && !Window::Open("sprites", 1280, 720)) {
    state.SkipWithError("no display for a window");
    return;
  }
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("vantor_render_bench_" + std::to_string(getpid()));
  std::filesystem::create_directories(root / "art");
  DataFolder::SetRoot(root);
  Images::Clear();
  SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(image, nullptr, SDL_MapRGBA(image->format, 200, 60, 40, 255));
  IMG_SavePNG(image, (root / "art/creep.png").string().c_str());
  SDL_FreeSurface(image);
  {
    Random::Seed(7);
    World world{PlatformServices()};
    RenderService& renderer = RenderService::Of(world);
    if (!windowed && !renderer.EnableOffscreen(1280, 720)) {
      state.SkipWithError("no off-screen surface");
      return;
    }
    GameObject* cameraObject = world.CreateObject("Camera");
    cameraObject->SetTag("MainCamera");
    Camera* camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = 5;
    camera->backgroundColor = Color::Black();
    std::vector<Transform*> moving;
    for (int i = 0; i < count; ++i) {
      GameObject* object = world.CreateObject("Sprite");
      object->transform().SetPosition({Random::Range(-8.5f, 8.5f), Random::Range(-4.5f, 4.5f), 0});
      auto* sprite = object->AddComponent<SpriteRenderer>();
      sprite->sprite = "art/creep.png";
      sprite->sortingOrder = i % 7;
      moving.push_back(&object->transform());
    }
    world.Run(3, kFrame);
    if (!windowed && !DrewSomething(renderer, Color::Black())) {
      state.SkipWithError("the sprites drew nothing");
    } else {
      if (windowed) {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(WindowState::Get().renderer, &info);
        state.SetLabel(info.name ? info.name : "?");
        // The same moment drawn both ways: how many bytes of the picture differ.
        const float scale = Time::timeScale();
        Time::SetTimeScale(0);
        renderer.UseSpriteBatches(true);
        world.Step(kFrame);
        std::vector<Uint8> batched = WindowPicture();
        renderer.UseSpriteBatches(false);
        world.Step(kFrame);
        std::vector<Uint8> alone = WindowPicture();
        Time::SetTimeScale(scale);
        double differing = 0;
        for (size_t i = 0; i < batched.size() && i < alone.size(); ++i) differing += batched[i] != alone[i];
        state.counters["bytes_differing"] = differing;
      }
      renderer.UseSpriteBatches(target != SpriteTarget::WindowOneByOne);
      float t = 0;
      TimeFrames(state, world, [&] {
        t += kFrame;
        for (size_t i = 0; i < moving.size(); ++i) {
          const float step = (i % 2 ? 0.01f : -0.01f) * std::sin(t);
          moving[i]->Translate({step, step, 0});
        }
      });
    }
  }
  if (windowed) Window::Close();
  Images::Clear();
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
}
void BM_RenderMovingSprites(benchmark::State& state) { MovingSprites(state, SpriteTarget::Offscreen); }
// A window needs a display (xvfb-run) and, to batch, a renderer other than SDL's software one (SDL_RENDER_DRIVER=
// opengl under Xvfb with Mesa); SDL_RENDER_VSYNC=0 so that frames are not held to the display's rate.
void BM_WindowMovingSprites_Batched(benchmark::State& state) { MovingSprites(state, SpriteTarget::WindowBatched); }
void BM_WindowMovingSprites_OneByOne(benchmark::State& state) { MovingSprites(state, SpriteTarget::WindowOneByOne); }
BENCHMARK(BM_RenderMovingSprites)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowMovingSprites_Batched)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowMovingSprites_OneByOne)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
