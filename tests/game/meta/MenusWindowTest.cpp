// The menus in a real window, clicked through SDL's own event queue: the title, the map, Level01 and back to the
// map after the game is over, in both languages. Needs a display (for example xvfb-run); skipped without one.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "engine/audio/Audio.hpp"
#include "engine/core/DataFolder.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/PlatformServices.hpp"
#include "engine/render/Images.hpp"
#include "engine/render/Screen.hpp"
#include "engine/render/Window.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "engine/ui/Interface.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GameControl.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "game/ui/UIGameOver.hpp"
#include "game/meta/Languages.hpp"
#include "tests/support/window/WindowEvents.hpp"

namespace {

using namespace engine;

struct MenusWindow {
  World& world;
  void Step() { world.Step(1.0f / 60.0f); }
  bool StepUntil(const std::function<bool()>& done, int frames = 600) {
    for (int i = 0; i < frames && !done(); ++i) Step();
    return done();
  }
  /// A scene change waits on real-time animations and on loading ahead on another thread: frames until `name` is
  /// the scene or a minute of the clock on the wall has passed, however slow the machine.
  bool StepUntilScene(const char* name) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (SceneManager::GetActiveSceneName() != name && std::chrono::steady_clock::now() < end) Step();
    return SceneManager::GetActiveSceneName() == name;
  }
  // The element at a path of names below the root object `root` ("Map/Level01").
  GameObject* Find(std::string_view root, std::string_view path) {
    GameObject* object = world.Find(root);
    for (std::string_view rest = path; object && !rest.empty();) {
      const auto slash = rest.find('/');
      object = Interface::FindChild(*object, rest.substr(0, slash));
      rest = slash == std::string_view::npos ? "" : rest.substr(slash + 1);
    }
    return object;
  }
  void Click(std::string_view root, std::string_view path) {
    GameObject* element = Find(root, path);
    ASSERT_NE(element, nullptr) << path;
    const Vec2 at = element->GetComponent<RectTransform>()->screenRect().center();
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      ASSERT_TRUE(testsupport::Push(testsupport::MouseButton(type, at))) << SDL_GetError();
      Step();
    }
  }
  std::string TextOf(std::string_view root, std::string_view path) {
    GameObject* element = Find(root, path);
    const Text* text = element ? element->GetComponentInChildren<Text>(true) : nullptr;
    return text ? text->text : "(none)";
  }
};


TEST(MenusWindow, TitleMapLevel01AndBackInBothLanguages) {
  if (!testsupport::DisplayPresent()) GTEST_SKIP() << "no display: window tests need one (scripts/test.sh runs them under xvfb-run)";
  Audio::UseNullBackend();
  PlayerPrefs::UseMemoryBackend();
  DataFolder::SetRoot(VANTOR_DATA_DIR);
  Images::Clear();
  ASSERT_TRUE(Window::Open("Vantor menus test", 1280, 720));
  {
    LogCapture log;
    World world{PlatformServices()};
    MenusWindow w{world};
    ASSERT_TRUE(SceneManager::LoadSceneNow("Screen_Title"));
    w.Step();
    EXPECT_EQ(w.TextOf("Canvas", "Play"), "Play");
    w.Click("Canvas", "Maori");
    EXPECT_EQ(w.TextOf("Canvas", "Play"), "Tākaro") << "every text changes at once";
    EXPECT_EQ(w.TextOf("Canvas", "Subtitle"), "Tiakina te whenua o ngā tūpuna");

    w.Click("Canvas", "Play");
    ASSERT_TRUE(w.StepUntilScene("Screen_LevelSelect"));
    EXPECT_EQ(w.TextOf("Canvas", "TopBar/Huia"), "0/45");
    EXPECT_EQ(w.TextOf("Canvas", "TopBar/StoreButton"), "Toa");
    ASSERT_TRUE(w.StepUntil([&] { return w.Find("Canvas", "Map/Level01")->activeInHierarchy(); }));
    w.StepUntil([] { return false; }, 60);  // the reveal plays out
    w.Click("Canvas", "Map/Level01");
    EXPECT_EQ(w.TextOf("Canvas", "Details/Name"), "Te Tapa o te Ngahere");
    w.Click("Canvas", "TopBar/Language");
    EXPECT_EQ(w.TextOf("Canvas", "Details/Name"), "The Forest Edge") << "the open panel follows the language";
    EXPECT_EQ(w.TextOf("Canvas", "Details/Start"), "Start");

    w.Click("Canvas", "Details/Start");
    ASSERT_TRUE(w.StepUntilScene("Level01"));
    w.Step();
    Vantor::GameControl::GameOver(false);
    ASSERT_TRUE(w.StepUntil([] { return Vantor::UIGameOver::IsShown(); }));
    ASSERT_TRUE(w.StepUntil([] { return Vantor::UIGameOver::instance->canvasGroup->alpha == 1; }));
    EXPECT_EQ(w.TextOf("LevelInterface", "GameOver/Panel/Loss"), "Defeat");
    w.Click("LevelInterface", "GameOver/Panel/Map");
    ASSERT_TRUE(w.StepUntilScene("Screen_LevelSelect"));
    EXPECT_EQ(Languages::SelectedLanguage(), Languages::Language::English);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
  }
  Audio::Shutdown();
  Window::Close();
}

}  // namespace
