// The shipped sample menu scene, driven by the headless input as a player would: mouse, touch, and both at once.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/Audio.hpp"
#include "engine/core/DataFolder.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/input/HeadlessInput.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/PlatformServices.hpp"
#include "engine/render/Images.hpp"
#include "engine/render/RenderService.hpp"
#include "engine/render/Screen.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Interface.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/UIActions.hpp"
#include "examples/SampleMenu.hpp"

namespace {

using namespace engine;
using examples::SampleMenu;

class SampleMenuTest : public ::testing::Test {
 protected:
  // The world and the input are members, so they exist before this body runs. The scene is loaded
  // later, by Load(), once the data folder and the screen size set here are in place.
  SampleMenuTest() {
    Audio::UseNullBackend();
    DataFolder::SetRoot(VANTOR_DATA_DIR);
    Images::Clear();
    Screen::SetSize(1280, 720);
  }
  ~SampleMenuTest() override {
    Screen::SetSize(1280, 720);
  }

  // Each test calls this first, since the helpers below search under `menu`. It is separate from
  // the constructor so that ASSERT can be used, and so that a test can start a log capture or the
  // off-screen picture beforehand. The Step runs one frame, after which the tests read the layout.
  void Load() {
    ASSERT_TRUE(SceneManager::LoadSceneNow("SampleMenu"));
    Step();
    menu = world.FindObjectOfType<SampleMenu>();
    ASSERT_NE(menu, nullptr);
  }
  // Looks only beneath the menu's own object. A missing name is reported here together with the
  // name, and null is returned.
  GameObject* Element(const char* name) {
    GameObject* o = Interface::FindChild(*menu->gameObject(), name);
    EXPECT_NE(o, nullptr) << name;
    return o;
  }
  // The rectangle is a copy in screen pixels as of the last layout. Read it again after the screen
  // size changes.
  Rect ScreenRect(const char* name) { return Element(name)->GetComponent<RectTransform>()->screenRect(); }
  Vec2 Centre(const char* name) { return ScreenRect(name).center(); }
  void Step() { world.Step(1.0f / 60.0f); }
  // Press and release go into separate frames, so the interface sees the button down before it
  // sees it up.
  void Click(Vec2 at) {
    input.PressMouse(at);
    Step();
    input.ReleaseMouse();
    Step();
  }
  // The finger's number matters to the tests, because the menu's status names the finger that
  // pressed.
  void Tap(int finger, Vec2 at) {
    input.TouchDown(finger, at);
    Step();
    input.TouchUp(finger);
    Step();
  }

  World world{PlatformServices()};
  HeadlessInput input;
  SampleMenu* menu = nullptr;
};

TEST_F(SampleMenuTest, LoadsCleanlyWithEveryKindOfWidget) {
  // Started before Load() so that messages from reading the scene and from its first frame are
  // counted.
  LogCapture log;
  Load();
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0) << "every label fits";
  EXPECT_EQ(world.FindObjectsOfType<Button>().size(), 11u);
  EXPECT_EQ(world.FindObjectsOfType<Slider>().size(), 1u);
  EXPECT_EQ(world.FindObjectsOfType<Toggle>().size(), 1u);
  // The grid: 4 columns of 96-unit cells, 16 apart, centred in the panel.
  const Rect first = ScreenRect("Level1"), second = ScreenRect("Level2"), fifth = ScreenRect("Level5");
  // At 1280 x 720 one unit comes out as one pixel, so exact comparison works. The step from cell
  // to cell is 96 + 16 = 112. With four columns Level5 begins the second row, right below Level1,
  // and its y is smaller because y points up.
  EXPECT_EQ(first.width, 96);
  EXPECT_EQ(second.x - first.x, 112);
  EXPECT_EQ(fifth.x, first.x);
  EXPECT_EQ(first.y - fifth.y, 112);
  EXPECT_EQ(menu->status(), "Click or touch a control");
}

TEST_F(SampleMenuTest, ButtonsAnswerTheMouseAndTheTouchWithThePointer) {
  Load();
  // Mouse and finger take turns, and the status names both the button and the pointer, so a
  // message left from an earlier press cannot pass for the new one.
  Click(Centre("Play"));
  EXPECT_EQ(menu->status(), "Play, pressed with the mouse");
  Tap(0, Centre("Level3"));
  EXPECT_EQ(menu->status(), "Level 3, pressed with finger 0");
  Click(Centre("Level8"));
  EXPECT_EQ(menu->status(), "Level 8, pressed with the mouse");
  // A press on one button released over another is no click.
  input.PressMouse(Centre("Level1"));
  // Each part of the gesture gets its own frame. If the release counted for either button, the
  // status would change to Level 1 or Level 2.
  Step();
  input.MoveMouse(Centre("Level2"));
  Step();
  input.ReleaseMouse();
  Step();
  EXPECT_EQ(menu->status(), "Level 8, pressed with the mouse");
}

TEST_F(SampleMenuTest, SliderFollowsThePressAndTheDragAndMovesTheDial) {
  Load();
  auto* slider = Element("Volume")->GetComponent<Slider>();
  // The authored starting value. It differs from each value set below, so those have to come from
  // the pointer.
  EXPECT_EQ(slider->value(), 80);
  // The handle slides over the track less 20 units at each end.
  const Rect track = ScreenRect("Handle Slide Area");
  const float y = track.center().y;
  // A quarter of the way along the handle's track gives 25 on the volume's scale, and the handle's
  // centre must then be under the pointer.
  input.PressMouse({track.x + track.width * 0.25f, y});
  Step();
  EXPECT_EQ(slider->value(), 25);
  EXPECT_EQ(menu->status(), "Volume 25");
  EXPECT_NEAR(Centre("Handle").x, track.x + track.width * 0.25f, 0.5f);
  input.MoveMouse({track.xMax() + 200, y + 50});  // dragging past the end (and off the slider) stops at the end
  Step();
  input.ReleaseMouse();
  Step();
  EXPECT_EQ(slider->value(), 100);
  // The dial shows the volume as a share of the whole: 100 fills it completely and 50 fills half.
  EXPECT_FLOAT_EQ(Element("Dial")->GetComponent<Image>()->fillAmount, 1);
  EXPECT_NEAR(ScreenRect("Fill").width, ScreenRect("Fill Area").width, 0.01f);
  // A finger works the same way.
  input.TouchDown(1, {track.x + 1, y});
  // The press, one pixel from the track's start, puts the volume close to its low end, so the 50
  // checked below can only come from the drag.
  Step();
  input.TouchMove(1, {track.x + track.width * 0.5f, y});
  Step();
  input.TouchUp(1);
  Step();
  EXPECT_EQ(slider->value(), 50);
  EXPECT_FLOAT_EQ(Element("Dial")->GetComponent<Image>()->fillAmount, 0.5f);
}

TEST_F(SampleMenuTest, ToggleFlipsItsCheckMark) {
  Load();
  auto* toggle = Element("Hints")->GetComponent<Toggle>();
  auto* mark = Element("Checkmark")->GetComponent<Image>();
  // Fatal, because the steps below assume it starts on: the click turns it off and the tap turns
  // it on again.
  ASSERT_TRUE(toggle->isOn());
  EXPECT_TRUE(mark->enabled());
  Click(Centre("Box"));
  EXPECT_FALSE(toggle->isOn());
  EXPECT_FALSE(mark->enabled());
  EXPECT_EQ(menu->status(), "Hints off");
  // Finger 4 with no other finger down: a tap does not depend on being finger 0.
  Tap(4, Centre("Box"));
  EXPECT_TRUE(toggle->isOn());
  EXPECT_EQ(menu->status(), "Hints on");
}

TEST_F(SampleMenuTest, OptionsFadesTheGridOutOfThePointersWay) {
  Load();
  Click(Centre("Options"));
  EXPECT_EQ(menu->status(), "Levels hidden");
  // The effective alpha takes in the groups above the element, so it is 0 although the fade was
  // applied to the grid and not to Level4 itself.
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*Element("Level4")), 0);
  // The hidden cell keeps its place in the layout, so its centre can still be looked up and
  // clicked.
  Click(Centre("Level4"));
  EXPECT_EQ(menu->status(), "Levels hidden") << "a hidden, non-interactable grid receives nothing";
  EXPECT_EQ(Interface::ElementAt(Centre("Level4"))->name(), "Background") << "and blocks nothing";
  // A second click on Options brings the grid back, and the same cell answers again.
  Click(Centre("Options"));
  Click(Centre("Level4"));
  EXPECT_EQ(menu->status(), "Level 4, pressed with the mouse");
}

TEST_F(SampleMenuTest, TouchAndMouseAtOnce) {
  Load();
  auto* slider = Element("Volume")->GetComponent<Slider>();
  const Rect track = ScreenRect("Handle Slide Area");
  // The mouse holds the slider while a finger taps a level; each pointer keeps its own press.
  input.PressMouse({track.x, track.center().y});
  Step();
  input.TouchDown(0, Centre("Level6"));
  // The finger's press and the mouse's drag fall into the same frame, and the slider must follow
  // the mouse alone: three quarters along the track is 75.
  input.MoveMouse({track.x + track.width * 0.75f, track.center().y});
  Step();
  EXPECT_EQ(slider->value(), 75);
  // Asked for each pointer separately: finger 0 is over the level and the mouse over the slider.
  EXPECT_TRUE(Interface::IsPointerOverElement(0));
  EXPECT_TRUE(Interface::IsPointerOverElement(Input::MousePointerId));
  input.TouchUp(0);
  // The finger's release completes its click while the mouse button is still held.
  Step();
  EXPECT_EQ(menu->status(), "Level 6, pressed with finger 0");
  input.ReleaseMouse();
  Step();
  EXPECT_EQ(slider->value(), 75);
  EXPECT_EQ(menu->status(), "Level 6, pressed with finger 0") << "the mouse's release over the slider is no click";
}

struct ScreenCase {
  int width, height;
};

TEST_F(SampleMenuTest, WorksAtOtherScreenSizes) {
  // The scaler matches width and height halfway: the layout keeps its shape and stays on screen.
  const ScreenCase cases[] = {{640, 360}, {1920, 1080}, {1024, 768}, {2400, 1080}};
  // Loaded once at the fixture's 1280 x 720. The sizes are then applied to the running scene, so
  // this also tests laying it out again.
  Load();
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    Screen::SetSize(c.width, c.height);
    // The new size reaches the rectangles during a frame, so they are read only after this.
    Step();
    const Rect play = ScreenRect("Play"), level8 = ScreenRect("Level8");
    EXPECT_GE(play.x, 0);
    EXPECT_LE(level8.xMax(), static_cast<float>(c.width));
    EXPECT_GE(ScreenRect("Status").y, 0);
    // A grid cell is square, so equal sides show that width and height are scaled by the same
    // factor, even on the 4:3 and the very wide screen.
    EXPECT_NEAR(level8.width / level8.height, 1, 1e-4f);
    // Hits must follow the new layout too. The status alternates between Level 8 and Play, so
    // neither check can pass on the message before it.
    Tap(2, level8.center());
    EXPECT_EQ(menu->status(), "Level 8, pressed with finger 2");
    Click(play.center());
    EXPECT_EQ(menu->status(), "Play, pressed with the mouse");
  }
}

TEST_F(SampleMenuTest, DrawsThroughTheRendererWithHoverAndPressTints) {
  auto& renderer = RenderService::Of(world);
  // Has to come before Load(), whose frame draws the picture that the first colour check reads.
  ASSERT_TRUE(renderer.EnableOffscreen(1280, 720));
  Load();
  // Play's top-left corner is plain button colour (#2f6f5e); hovering tints it lighter-grey, pressing darker.
  const Rect play = ScreenRect("Play");
  // Four pixels in from the left and down from the top, since yMax is the upper edge. That keeps
  // the sample on the button but away from its label.
  const int x = static_cast<int>(play.x) + 4, y = static_cast<int>(play.yMax()) - 4;
  auto green = [&] { return renderer.ReadPixel(x, y).g; };
  EXPECT_NEAR(green(), 0x6f / 255.0f, 0.01f);
  input.MoveMouse(play.center());
  Step();
  // 0x6f is 111, or about 0.435 of full green. Hovering brings it to about 0.418 and pressing to
  // about 0.340, so a tolerance of 0.01 still tells the three apart.
  EXPECT_NEAR(green(), 0x6f / 255.0f * 0.96f, 0.01f);
  // No point is given: the mouse is already over the button from the move above.
  input.PressMouse();
  Step();
  EXPECT_NEAR(green(), 0x6f / 255.0f * 0.78f, 0.01f);
  input.ReleaseMouse();
  Step();
  // Faded out, the grid's cells show the background through them.
  const Vec2 level = Centre("Level1") + Vec2{30, 30};
  // 30 pixels up and right of the centre is still on the 96-pixel cell, whose edge is 48 away, but
  // off the middle where its label is. The colour is kept because the next click draws new frames.
  const Color before = renderer.ReadPixel(static_cast<int>(level.x), static_cast<int>(level.y));
  Click(Centre("Options"));
  const Color after = renderer.ReadPixel(static_cast<int>(level.x), static_cast<int>(level.y));
  EXPECT_NEAR(before.g, 0x6f / 255.0f, 0.01f);
  EXPECT_NEAR(after.g, 0x3a / 255.0f, 0.01f) << "the background colour #203a43";
}

}  // namespace
