// `vantor texts check [DIR]`: lays out every text of the menus, the level interface and the info tables, in English
// and Maori, on the smallest screens the game supports (1280 x 720, and phones held sideways at 960 x 540 and
// 844 x 390), and lists each text that does not fit its box, is drawn below the smallest legible size or is cut off
// by the edge of the screen, and each button smaller than a finger's target there. Exits 1 if any does. Needs no
// display.
#include <fmt/format.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "app/Commands.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/core/DataFolder.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/PlatformServices.hpp"
#include "engine/render/RenderService.hpp"
#include "engine/scene/Resources.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/ElementPlacement.hpp"
#include "engine/ui/Text.hpp"
#include "game/meta/Languages.hpp"
#include "game/meta/UI_InfoDisplay.hpp"

namespace {

// The interface scenes and the interface templates shown over other scenes.
const char* const kScenes[] = {"Screen_Title", "Screen_LevelSelect", "Screen_BetweenLevels"};
const char* const kTemplates[] = {"ui/GameOverReturn", "ui/SavedProgressNotice", "ui/LevelInterface",
                                  "ui/TutorialCards"};
struct ScreenSize {
  int width, height;
};
// The smallest is a phone held sideways; every scene and template is laid out for it too.
constexpr ScreenSize kSizes[] = {{1280, 720}, {960, 540}, {844, 390}};
// Below this many pixels a text is hard to read on a phone.
constexpr float kMinimumPixels = 12;
// A finger's target: the level interface's 48 units where its 540 units of height fill a phone's 390 pixels.
constexpr float kMinimumTargetPixels = 48.0f * 390.0f / 540.0f;

std::string PathOf(const engine::GameObject& object) {
  std::string path = object.name();
  for (const engine::GameObject* o = object.parent(); o; o = o->parent()) path = o->name() + "/" + path;
  return path;
}

struct Check {
  std::string where;  // size, language and scene
  engine::Rect screen;
  int texts = 0;
  std::vector<std::string> problems;

  void Text(engine::Text& text) {
    if (text.text.empty() || !text.gameObject()->activeInHierarchy()) return;
    ++texts;
    const engine::ElementPlacement p = engine::ElementPlacement::Of(*text.gameObject());
    const engine::Vec2 box{p.local.width, p.local.height};
    const float ppu = std::abs(p.scale.y);
    const float units = text.FittedFontSize(box, ppu);
    const std::string shown = text.text.size() > 60 ? text.text.substr(0, 57) + "..." : text.text;
    // A text wholly off the screen is a panel put out of view; one the screen's edge crosses is cut off.
    const engine::Rect r = p.screen();
    const bool onScreen = r.x < screen.xMax() && r.xMax() > screen.x && r.y < screen.yMax() && r.yMax() > screen.y;
    const float slack = 0.5f;
    if (onScreen && (r.x < screen.x - slack || r.y < screen.y - slack || r.xMax() > screen.xMax() + slack ||
                     r.yMax() > screen.yMax() + slack))
      problems.push_back(fmt::format("{}: {}: \"{}\" is cut off by the edge of the screen", where,
                                     PathOf(*text.gameObject()), shown));
    else if (!text.FitsAt(units, box, ppu))
      problems.push_back(fmt::format("{}: {}: \"{}\" does not fit its {:.0f} x {:.0f} box, even at font size {:.0f}",
                                     where, PathOf(*text.gameObject()), shown, box.x, box.y, units));
    else if (units * ppu < kMinimumPixels - 0.01f)
      problems.push_back(fmt::format("{}: {}: \"{}\" is drawn at {:.1f} px, below the smallest size, {:.0f} px", where,
                                     PathOf(*text.gameObject()), shown, units * ppu, kMinimumPixels));
  }

  // A button a finger must hit, as the pointer sees it: its rectangle, widened to its minimum size.
  void Target(engine::Button& button) {
    if (!button.isActiveAndEnabled()) return;
    const engine::ElementPlacement p = engine::ElementPlacement::Of(*button.gameObject());
    const engine::Rect r = p.screen();
    if (!(r.x < screen.xMax() && r.xMax() > screen.x && r.y < screen.yMax() && r.yMax() > screen.y)) return;
    const float w = std::max(r.width, button.minimumSize.x * std::abs(p.scale.x));
    const float h = std::max(r.height, button.minimumSize.y * std::abs(p.scale.y));
    if (std::min(w, h) < kMinimumTargetPixels - 0.01f)
      problems.push_back(fmt::format("{}: {}: the button's target is {:.0f} x {:.0f} px, under the {:.1f} px a finger "
                                     "needs", where, PathOf(*button.gameObject()), w, h, kMinimumTargetPixels));
  }
};

void ActivateAll(engine::GameObject& object) {
  object.SetActive(true);
  for (int i = 0; i < object.childCount(); ++i) ActivateAll(*object.GetChild(i));
}

// Every text on screen with every panel open, then every entry of every info display in its own boxes.
void CheckWorld(engine::World& world, Check& check) {
  for (engine::GameObject* root : world.Roots()) ActivateAll(*root);
  world.Run(2, 1.0f / 60.0f);
  for (engine::Text* text : world.FindObjectsOfType<engine::Text>()) check.Text(*text);
  for (engine::Button* button : world.FindObjectsOfType<engine::Button>()) check.Target(*button);
  for (UI_InfoDisplay* display : world.FindObjectsOfType<UI_InfoDisplay>()) {
    for (const UI_Info& entry : std::vector<UI_Info>(display->info())) {
      display->SetDisplay(entry);
      const std::string was = check.where;
      check.where += " (" + entry.ID + ")";
      for (engine::Text* text : {display->_name.get(), display->_description.get()})
        if (text) check.Text(*text);
      check.where = was;
    }
  }
}

int CheckTexts() {
  engine::Audio::UseNullBackend();
  engine::PlayerPrefs::UseMemoryBackend();  // the player's own progress is never touched
  std::vector<std::string> problems;
  int texts = 0;
  const std::vector<ScreenSize> sizes(std::begin(kSizes), std::end(kSizes));
  for (const ScreenSize size : sizes) {
    for (const Languages::Language language : {Languages::Language::English, Languages::Language::Maori}) {
      const char* languageName = language == Languages::Language::Maori ? "Maori" : "English";
      auto checkOne = [&](const std::string& name, bool isScene) {
        engine::World world{engine::PlatformServices()};
        if (!engine::RenderService::Of(world).EnableOffscreen(size.width, size.height)) return false;
        Languages::SetLanguage(language);
        if (isScene) {
          if (!engine::SceneManager::LoadSceneNow(name)) return false;
        } else {
          const engine::GameObject* source = engine::Resources::Load(name);
          if (!source) return false;
          world.Instantiate(*source);
        }
        Check check;
        check.where = fmt::format("{}x{} {} {}", size.width, size.height, languageName, name);
        check.screen = {0, 0, static_cast<float>(size.width), static_cast<float>(size.height)};
        CheckWorld(world, check);
        texts += check.texts;
        problems.insert(problems.end(), check.problems.begin(), check.problems.end());
        return true;
      };
      for (const char* scene : kScenes)
        if (!checkOne(scene, true)) problems.push_back(fmt::format("{}: the scene did not load", scene));
      for (const char* path : kTemplates)
        if (!checkOne(path, false)) problems.push_back(fmt::format("{}: the template did not load", path));
    }
  }
  for (const std::string& problem : problems) std::cout << problem << "\n";
  std::cout << fmt::format("texts check: {} texts laid out at {} sizes in 2 languages; {} problem{}\n", texts,
                           sizes.size(), problems.size(), problems.size() == 1 ? "" : "s");
  return problems.empty() ? 0 : 1;
}

}  // namespace

void app::AddTextsCommand(CLI::App& parent, const app::GlobalOptions& global, int& exitCode) {
  CLI::App* texts = parent.add_subcommand("texts", "Check the game's texts");
  auto dataDir = std::make_shared<std::string>();
  CLI::App* check = texts->add_subcommand("check", "Lay out every menu and info-table text in both languages at "
                                                   "1280x720, 960x540 and 844x390; list misfits and too small texts (exit 1)");
  check->add_option("dir", *dataDir, "Data folder (default: --data)")->check(CLI::ExistingDirectory);
  texts->require_subcommand(1);
  check->preparse_callback([](size_t) { engine::Log::SetConsolePrefix("vantor texts check"); });
  check->callback([dataDir, &global, &exitCode] {
    engine::DataFolder::SetRoot(dataDir->empty() ? global.dataDir : *dataDir);
    exitCode = CheckTexts();
  });
}
