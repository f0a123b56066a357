#include "app/web/PlayInBrowser.hpp"

#include <memory>

#include "app/LevelRun.hpp"
#include "app/Play.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/PlatformServices.hpp"
#include "engine/render/Window.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/web/AnimationFrames.hpp"

namespace app {
namespace {

// What a frame needs; owned by the frame function, so it lives as long as the page plays.
struct Session {
  engine::World world{engine::PlatformServices()};
  std::unique_ptr<WaveCaller> caller;
};

}  // namespace

int PlayInBrowser(const std::string& scene) {
  if (!engine::Window::Open("Vantor")) return 1;
  // The sound device is opened now, not at the first sound: the browser holds it until the player's first tap, and
  // a tap that comes before the device exists cannot wake it.
  engine::Audio::Init();
  auto session = std::make_shared<Session>();
  if (!engine::SceneManager::LoadSceneNow(scene)) return 1;  // the scene loader has said why
  ShowSavedProgressProblem(session->world);
  // As in the window: a level has no start or call buttons yet, so the player's part of the wave calls is played.
  session->caller = std::make_unique<WaveCaller>();
  engine::AnimationFrames::Run([session](float seconds) {
    session->world.Step(seconds);
    session->caller->AfterFrame();
    return true;
  });
  return 0;
}

}  // namespace app
