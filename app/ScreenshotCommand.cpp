// `vantor screenshot --scene NAME --frames N --out FILE.png`: plays a scene off screen for N frames of 1/60 s and
// saves the last frame. Needs no display and makes no sound. `--language Maori` shows the scene in that language and
// `--show NAME` switches on the scene's objects of that name (a closed panel) first; both leave the player's stored
// progress alone.
#include <iostream>
#include <string>
#include <vector>

#include "app/Commands.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/DataFolder.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/PlatformServices.hpp"
#include "engine/render/RenderService.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "game/meta/Languages.hpp"

namespace {

struct ScreenshotOptions {
  std::string scene = "Sample";
  int frames = 60;
  std::string out = "screenshot.png";
  int width = 1280;
  int height = 720;
  std::string language;           // empty: the stored one
  std::vector<std::string> show;  // objects to switch on
};

void ShowNamed(engine::GameObject& object, const std::vector<std::string>& names) {
  for (const std::string& name : names)
    if (object.name() == name) object.SetActive(true);
  for (int i = 0; i < object.childCount(); ++i) ShowNamed(*object.GetChild(i), names);
}

int TakeScreenshot(const ScreenshotOptions& o) {
  engine::Audio::UseNullBackend();
  if (!o.language.empty() || !o.show.empty()) engine::PlayerPrefs::UseMemoryBackend();
  if (o.language == "Maori") Languages::SetLanguage(Languages::Language::Maori);
  if (o.language == "English") Languages::SetLanguage(Languages::Language::English);
  engine::World world{engine::PlatformServices()};
  auto& renderer = engine::RenderService::Of(world);
  if (!renderer.EnableOffscreen(o.width, o.height)) return 1;
  if (!engine::SceneManager::LoadSceneNow(o.scene)) return 1;  // the scene loader has said why
  if (!o.show.empty()) {
    world.Run(2);  // past the panels' own start, which may close them
    for (engine::GameObject* root : world.Roots()) ShowNamed(*root, o.show);
  }
  world.Run(o.frames < 1 ? 1 : o.frames);
  if (!renderer.SavePNG(o.out)) return 1;
  std::cout << "Saved " << o.out << " (" << o.width << "x" << o.height << ", scene " << o.scene << ", " << o.frames
            << " frames)\n";
  return 0;
}

}  // namespace

void app::AddScreenshotCommand(CLI::App& parent, const app::GlobalOptions& global, int& exitCode) {
  auto options = std::make_shared<ScreenshotOptions>();
  CLI::App* cmd = parent.add_subcommand("screenshot", "Render a scene off screen and save a PNG");
  cmd->add_option("--scene", options->scene, "Scene to render");
  cmd->add_option("--frames", options->frames, "Frames to run before the picture (1/60 s each)")->check(CLI::Range(1, 100000));
  cmd->add_option("--out", options->out, "PNG file to write");
  cmd->add_option("--width", options->width, "Picture width in pixels")->check(CLI::Range(16, 8192));
  cmd->add_option("--height", options->height, "Picture height in pixels")->check(CLI::Range(16, 8192));
  cmd->add_option("--language", options->language, "Language of the texts (English or Maori)")
      ->check(CLI::IsMember({"English", "Maori"}));
  cmd->add_option("--show", options->show, "Switch on the scene's objects of this name first (repeatable)");
  // Commands run inside the parse, before main applies the global options, so the data folder is set here.
  cmd->preparse_callback([](size_t) { engine::Log::SetConsolePrefix("vantor screenshot"); });
  cmd->callback([options, &global, &exitCode] {
    engine::DataFolder::SetRoot(global.dataDir);
    exitCode = TakeScreenshot(*options);
  });
}
