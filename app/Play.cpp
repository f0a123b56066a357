#include "app/Play.hpp"

#include <chrono>
#include <cstdlib>
#include <iostream>

#include "app/LevelRun.hpp"
#ifdef __EMSCRIPTEN__
#include "app/web/PlayInBrowser.hpp"
#endif
#include "engine/audio/Audio.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/PlatformServices.hpp"
#include "engine/render/Window.hpp"
#include "engine/scene/Resources.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "engine/ui/Interface.hpp"
#include "engine/ui/Text.hpp"
#include "game/ui/Hints.hpp"

namespace app {
namespace {

// A window opens on the title screen; without a display the first level is played headless.
constexpr const char* kTitleScene = "Screen_Title";
constexpr const char* kStartLevel = "Level01";

// The window's last size, kept in the store between runs; the first run asks for 1280 x 720.
constexpr const char* kWindowWidthKey = "_WindowWidth";
constexpr const char* kWindowHeightKey = "_WindowHeight";

engine::Window::Size WindowSizeToOpen() {
  const engine::Window::Size wanted{engine::PlayerPrefs::GetInt(kWindowWidthKey, 1280),
                                    engine::PlayerPrefs::GetInt(kWindowHeightKey, 720)};
  // A size saved on a bigger display must still fit this one.
  return engine::Window::FitToDisplay(wanted);
}

void RememberWindowSize() {
  if (engine::Window::isFullscreen()) return;
  const engine::Window::Size size = engine::Window::size();
  if (size.width <= 0 || size.height <= 0) return;
  engine::PlayerPrefs::SetInt(kWindowWidthKey, size.width);
  engine::PlayerPrefs::SetInt(kWindowHeightKey, size.height);
}

bool DisplayPresent() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

int PlayInWindow(engine::World& world, const std::string& scene, int frames) {
  if (!engine::SceneManager::LoadSceneNow(scene)) return 1;  // the scene loader has said why
  ShowSavedProgressProblem(world);
  // A level has no start or call buttons yet: play the player's part of the wave calls as the headless run does.
  WaveCaller caller;
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  for (int frame = 0; (frames < 0 || frame < frames) && !engine::Window::quitRequested(); ++frame) {
    auto now = Clock::now();
    float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    world.Step(dt);
    caller.AfterFrame();
  }
  return 0;
}

// Without a display the first level is played headless to its end, as `vantor run` does, and its summary printed.
int RunStartLevelHeadless(const GlobalOptions& options, const PlayOptions& play) {
  RunOptions run;
  run.level = kStartLevel;
  run.headless = true;
  if (play.frames >= 0) run.maxSeconds = play.frames / 60.0;
  std::cout << "No display: " << kStartLevel << " is played headless, with nobody building, to its end.\n";
  return RunLevel(options, run, options.hasSeed, options.seed);
}

}  // namespace

// When the saved progress could not be used (it was set aside and a fresh store started), the player is told on
// screen for a while, not only in the log.
void ShowSavedProgressProblem(engine::World& world) {
  // The developer's details (the path, SQLite's words) are in the log already; the player reads what happened.
  if (engine::PlayerPrefs::LastOpenProblem().empty()) return;
  const std::string problem =
      engine::PlayerPrefs::LastOpenKeptOldFile()
          ? "Your saved progress could not be read, so the game started afresh. The old file was kept.\n"
            "Kāore i taea te pānui i tō kauneke kua tiakina, nā reira i tīmata hou te kēmu. I puritia te kōnae tawhito."
          : "Your progress cannot be saved on this device just now; the game goes on without saving.\n"
            "Kāore e taea te tiaki i tō kauneke ki tēnei pūrere i tēnei wā; ka haere tonu te kēmu me te kore e tiaki.";
  const engine::GameObject* notice = engine::Resources::Load("ui/SavedProgressNotice");
  if (!notice) return;
  engine::GameObject* shown = world.Instantiate(*notice);
  shown->SetDontDestroyOnLoad(true);
  if (engine::GameObject* message = engine::Interface::FindChild(*shown, "Message"))
    if (auto* text = message->GetComponent<engine::Text>()) text->SetText(problem);
  constexpr float kNoticeSeconds = 12;
  world.Destroy(shown, kNoticeSeconds);
}

int Play(const GlobalOptions& options, const PlayOptions& play) {
  std::string scene = play.scene.empty() ? kStartLevel : play.scene;
#ifdef __EMSCRIPTEN__
  // A web page always has its canvas, and the browser runs the frames.
  return PlayInBrowser(scene);
#endif
  if (!options.headless && DisplayPresent()) {
    if (play.scene.empty()) scene = kTitleScene;
    const engine::Window::Size size = WindowSizeToOpen();
    if (engine::Window::Open("Vantor", size.width, size.height)) {
      int code = 0;
      {
        engine::World world{engine::PlatformServices()};
        code = PlayInWindow(world, scene, play.frames);
      }
      RememberWindowSize();
      engine::Audio::Shutdown();
      engine::Window::Close();
      return code;
    }
    engine::Log::Warning("no window could be opened; running headless");
  }
  if (play.scene.empty()) return RunStartLevelHeadless(options, play);
  engine::Audio::UseNullBackend();
  const Vantor::Hints::OffForRun noCards;  // nobody at the screen would close one
  engine::World world{engine::PlatformServices()};
  if (!engine::SceneManager::LoadSceneNow(scene)) return 1;  // the scene loader has said why
  int frames = play.frames >= 0 ? play.frames : 600;
  world.Run(frames);
  std::cout << "Ran " << frames << " frames headless (" << world.clock().gameTime << " s of game time).\n";
  return 0;
}

}  // namespace app
