// Keyboard use of a panel: Tab in reading order (wrapping, Shift+Tab back), arrows to the nearest widget that way,
// Enter presses, a slider takes left and right, hidden or unusable widgets never take the focus, and the ring follows.
#include "engine/ui/KeyboardNavigation.hpp"

#include "UiFixture.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Interface.hpp"
#include "engine/ui/Slider.hpp"

namespace uitest {
namespace {

class KeyboardNavigationTest : public UiFixture {
 protected:
  KeyboardNavigationTest() {
    nav = canvasObject->AddComponent<KeyboardNavigation>();
    ring = Element(canvasObject, "Ring", {0, 0}, {10, 10});
    nav->focusRing = ring;
  }
  Button* MakeButton(const std::string& name, Vec2 position) {
    GameObject* o = Element(canvasObject, name, position, {80, 60});
    auto* b = o->AddComponent<Button>();
    b->clicked.Subscribe(*canvas, [this, name](int) { pressed.push_back(name); });
    return b;
  }
  void Key(engine::Key key) {
    input.KeyDown(key);
    Step();
    input.KeyUp(key);
    Step();
  }
  std::string Focused() const { return nav->focused() ? nav->focused()->gameObject()->name() : "(none)"; }
  KeyboardNavigation* nav = nullptr;
  GameObject* ring = nullptr;
  std::vector<std::string> pressed;
};

TEST_F(KeyboardNavigationTest, TabWalksInReadingOrderAndArrowsGoToTheNearestThatWay) {
  // A row of three at the top, one below the middle one; a fourth made first, hidden out of view.
  Button* hidden = MakeButton("Hidden", {0, 0});
  Interface::MoveOutOfView(*hidden->gameObject());
  MakeButton("Right", {200, 100});
  MakeButton("Left", {-200, 100});
  MakeButton("Middle", {0, 100});
  MakeButton("Below", {0, -100});
  Button* off = MakeButton("Unusable", {200, -100});
  off->SetInteractable(false);
  Step();
  EXPECT_EQ(Focused(), "(none)");
  EXPECT_FALSE(ring->activeSelf());
  for (const char* expected : {"Left", "Middle", "Right", "Below", "Left"}) {
    Key(Key::Tab);
    EXPECT_EQ(Focused(), expected);
  }
  input.KeyDown(Key::LeftShift);
  Key(Key::Tab);
  input.KeyUp(Key::LeftShift);
  EXPECT_EQ(Focused(), "Below") << "Shift+Tab goes back, wrapping";
  Key(Key::UpArrow);
  EXPECT_EQ(Focused(), "Middle");
  Key(Key::RightArrow);
  EXPECT_EQ(Focused(), "Right");
  Key(Key::DownArrow);
  EXPECT_EQ(Focused(), "Below") << "the unusable button under it is passed over";
  Key(Key::Return);
  EXPECT_EQ(pressed, (std::vector<std::string>{"Below"}));
  EXPECT_TRUE(ring->activeSelf());
  const Rect around = ScreenRect(ring), widget = ScreenRect(nav->focused()->gameObject());
  EXPECT_TRUE(around.Contains(widget.center()));
  EXPECT_GT(around.width, widget.width) << "the ring lies around the focused widget";
}

TEST_F(KeyboardNavigationTest, LeftAndRightMoveAFocusedSlider) {
  GameObject* o = Element(canvasObject, "Direction", {0, 0}, {200, 40});
  auto* slider = o->AddComponent<Slider>();
  slider->maxValue = 100;
  Step();
  Key(Key::Tab);
  ASSERT_EQ(Focused(), "Direction");
  Key(Key::RightArrow);
  Key(Key::RightArrow);
  EXPECT_FLOAT_EQ(slider->value(), 10);
  Key(Key::LeftArrow);
  EXPECT_FLOAT_EQ(slider->value(), 5);
}

}  // namespace
}  // namespace uitest
