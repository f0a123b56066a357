// The sample menu in a real window, fed through SDL's own event queue (as the desktop delivers clicks and touches).
// Needs a display (for example xvfb-run); skipped without one.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/audio/Audio.hpp"
#include "engine/core/DataFolder.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/PlatformServices.hpp"
#include "engine/render/Images.hpp"
#include "engine/render/RenderService.hpp"
#include "engine/render/RenderTestData.hpp"
#include "engine/render/Screen.hpp"
#include "engine/render/Window.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/ui/Interface.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIActions.hpp"
#include "examples/SampleMenu.hpp"
#include "support/ProcessTag.hpp"
#include "support/window/WindowEvents.hpp"

namespace {

using namespace engine;
using examples::SampleMenu;

using testsupport::Finger;
using testsupport::MouseButton;

TEST(SampleMenuWindow, AnswersTheDesktopsMouseAndTouchEvents) {
  // Checked before anything is opened, so a skipped run leaves no window or audio to close.
  if (!testsupport::DisplayPresent()) GTEST_SKIP() << "no display: window tests need one (scripts/test.sh runs them under xvfb-run)";
  Audio::UseNullBackend();
  DataFolder::SetRoot(VANTOR_DATA_DIR);
  Images::Clear();
  ASSERT_TRUE(Window::Open("Vantor interface test", 1280, 720));
  {
    // The log and the world live in this inner block, so both are gone before the audio is shut
    // down and the window closed at the end. The capture comes first and so covers the world's
    // construction too.
    LogCapture log;
    World world{PlatformServices()};
    auto& renderer = RenderService::Of(world);
    ASSERT_TRUE(SceneManager::LoadSceneNow("SampleMenu"));
    world.Step(1.0f / 60.0f);
    auto* menu = world.FindObjectOfType<SampleMenu>();
    ASSERT_NE(menu, nullptr);
    // Looks the element up by name each time and returns its centre in screen pixels, which the
    // event helpers take as their position.
    auto centre = [&](const char* name) {
      return Interface::FindChild(*menu->gameObject(), name)->GetComponent<RectTransform>()->screenRect().center();
    };
    // One event, then one frame. A press and its release are therefore handled in separate frames,
    // as with a real click.
    auto push = [&](SDL_Event e) {
      ASSERT_TRUE(testsupport::Push(e)) << SDL_GetError();
      world.Step(1.0f / 60.0f);
    };

    push(MouseButton(SDL_MOUSEBUTTONDOWN, centre("Play")));
    push(MouseButton(SDL_MOUSEBUTTONUP, centre("Play")));
    EXPECT_EQ(menu->status(), "Play, pressed with the mouse");
    // 777 is SDL's identifier for the touch. The engine gives fingers its own small numbers, so
    // the menu reports finger 0.
    push(Finger(SDL_FINGERDOWN, 777, centre("Level2")));
    push(Finger(SDL_FINGERUP, 777, centre("Level2")));
    EXPECT_EQ(menu->status(), "Level 2, pressed with finger 0");

    // The window shows the menu: Play's button colour near its corner.
    const auto file = std::filesystem::temp_directory_path() / ("vantor_ui_window_" + testsupport::ProcessTag() + ".png");
    // The process tag in the file's name keeps test processes that run at the same time from
    // overwriting each other's picture.
    ASSERT_TRUE(renderer.SavePNG(file));
    {
      // The picture is confined to this block so that it is gone before its file is removed.
      rendertest::Picture picture(file);
      ASSERT_TRUE(picture.ok());
      const Rect play = Interface::FindChild(*menu->gameObject(), "Play")->GetComponent<RectTransform>()->screenRect();
      // Four pixels in from Play's upper left corner, on the plain button colour and clear of its
      // label.
      const SDL_Color seen = picture.At(static_cast<int>(play.x) + 4, static_cast<int>(play.yMax()) - 4);
      EXPECT_TRUE(rendertest::Near(seen, {0x2f, 0x6f, 0x5e, 255})) << rendertest::Describe(seen);
    }
    std::filesystem::remove(file);

    push(MouseButton(SDL_MOUSEBUTTONDOWN, centre("Quit")));
    push(MouseButton(SDL_MOUSEBUTTONUP, centre("Quit")));
    // One more frame after the release, so the request made by the button has been handled before
    // it is checked.
    world.Step(1.0f / 60.0f);
    EXPECT_TRUE(Window::quitRequested()) << "Quit closes the window";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
  }
  // Reached after the world has been destroyed, so no service is still using the audio or the
  // window.
  Audio::Shutdown();
  Window::Close();
}

}  // namespace
