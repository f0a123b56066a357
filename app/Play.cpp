#include "app/Play.hpp"

#include <chrono>
#include <cstdlib>
#include <iostream>

#include "engine/audio/Audio.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/render/RenderService.hpp"
#include "engine/render/Window.hpp"
#include "engine/scene/SceneManager.hpp"

namespace app {
namespace {

// The scene played when none is asked for.
constexpr const char* kStartScene = "Sample";

bool DisplayPresent() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

int PlayInWindow(engine::World& world, const std::string& scene, int frames) {
  engine::RenderService::Of(world);
  if (!engine::SceneManager::LoadSceneNow(scene)) engine::Log::Error("Play: could not load the scene '{}'", scene);
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  for (int frame = 0; (frames < 0 || frame < frames) && !engine::Window::quitRequested(); ++frame) {
    auto now = Clock::now();
    float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    world.Step(dt);
  }
  return 0;
}

}  // namespace

int Play(const GlobalOptions& options, const PlayOptions& play) {
  std::string scene = play.scene.empty() ? kStartScene : play.scene;
  if (!options.headless && DisplayPresent()) {
    if (engine::Window::Open("Vantor")) {
      int code = 0;
      {
        engine::World world;
        code = PlayInWindow(world, scene, play.frames);
      }
      engine::Audio::Shutdown();
      engine::Window::Close();
      return code;
    }
    engine::Log::Warning("Play: no window could be opened; running headless");
  }
  engine::Audio::UseNullBackend();
  engine::World world;
  if (!engine::SceneManager::LoadSceneNow(scene)) engine::Log::Error("Play: could not load the scene '{}'", scene);
  int frames = play.frames >= 0 ? play.frames : 600;
  world.Run(frames);
  std::cout << "Ran " << frames << " frames headless (" << world.clock().gameTime << " s of game time).\n";
  return 0;
}

}  // namespace app
