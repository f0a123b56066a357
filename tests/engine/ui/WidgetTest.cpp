// Sliders, toggles and their groups, labels that shrink to fit, and filled images as drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "UiFixture.hpp"
#include "engine/core/DataFolder.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Draw2D.hpp"
#include "engine/render/Images.hpp"
#include "engine/render/RenderService.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/ToggleGroup.hpp"

namespace uitest {
namespace {

// A 400 x 40 slider in the middle of the screen (x 440..840, y 340..380), with a background the pointer hits, and a
// fill and a handle on full-width tracks.
class SliderTest : public UiFixture {
 protected:
  // Both areas stretch over the whole slider: anchors 0 to 1 with a zero sizeDelta take the
  // parent's size. That makes screen x 440..840 the full range of 10 to 20, so 40 pixels are one
  // unit and the expected numbers below can be worked out by hand. The areas carry no Image, while
  // the fill and the handle do.
  SliderTest() {
    object = Element(canvasObject, "Slider", {0, 0}, {400, 40});
    GameObject* fillArea = Element(object, "Fill Area", {0, 0}, {0, 0}, false, {0, 0}, {1, 1});
    fill = Element(fillArea, "Fill", {0, 0}, {0, 0}, true, {0, 0}, {1, 1});
    GameObject* handleArea = Element(object, "Handle Area", {0, 0}, {0, 0}, false, {0, 0}, {1, 1});
    handle = Element(handleArea, "Handle", {0, 0}, {20, 0});
    slider = object->AddComponent<Slider>();
    slider->fillRect = Ref<RectTransform>(fill->GetComponent<RectTransform>());
    slider->handleRect = Ref<RectTransform>(handle->GetComponent<RectTransform>());
    slider->minValue = 10;
    slider->maxValue = 20;
    // The canvas is the listener's owner. Each notification appends the value, so a test can check
    // both how often the slider spoke and what it said.
    slider->valueChanged.Subscribe(*canvas, [this](float v) { heard.push_back(v); });
  }
  GameObject* object;
  GameObject* fill;
  GameObject* handle;
  Slider* slider;
  // Values in the order they were announced. Tests clear it before the step they want to measure.
  std::vector<float> heard;
};

// One call to SetValue: the number passed in, whether rounding is on, and what the slider must
// hold afterwards.
struct ValueCase {
  float set;
  bool wholeNumbers;
  float expected;
};

TEST_F(SliderTest, ValuesAreClampedRoundedAndHeardOnlyWhenTheyChange) {
  // The range is 10 to 20, so 25 stops at 20 and -3 at 10, while 12.4 and 12.6 round to 12 and 13.
  // Values that are not finite give the minimum: infinity ends at 10, not at the upper limit.
  const ValueCase cases[] = {
      {15, false, 15},   {25, false, 20}, {-3, false, 10}, {12.4f, true, 12}, {12.6f, true, 13},
      {std::numeric_limits<float>::quiet_NaN(), false, 10}, {std::numeric_limits<float>::infinity(), false, 10},
  };
  for (const auto& c : cases) {
    slider->wholeNumbers = c.wholeNumbers;
    // Every row starts from 15.5, set silently, and the list is cleared afterwards so that only
    // the SetValue below is counted.
    slider->SetValueWithoutNotify(15.5f);
    heard.clear();
    slider->SetValue(c.set);
    EXPECT_EQ(slider->value(), c.expected) << c.set;
    // With whole numbers on, the silent 15.5 was itself stored as 16, so that is the value to
    // compare with. Setting 12.4 then goes from 16 to 12 and is heard once.
    const bool changed = slider->value() != (c.wholeNumbers ? 16.0f : 15.5f);
    EXPECT_EQ(heard.size(), changed ? 1u : 0u) << c.set;
  }
  heard.clear();
  // The last row left the slider at 10, so this sets 10 over 10.
  slider->SetValue(slider->value());
  EXPECT_TRUE(heard.empty()) << "setting the same value again tells nobody";
  slider->SetValueWithoutNotify(18);
  EXPECT_TRUE(heard.empty());
  // 18 lies 8 units into a range of 10, which is 0.8.
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.8f);
}

// The fill is expected to reach from the end where the direction starts to the pressed point. For
// RightToLeft, a press at x 540 is 300 of 400 pixels from the right end: 0.75 of the range, value
// 17.5, and a fill from 540 to 840.
struct DirectionCase {
  SliderDirection direction;
  Vec2 press;  // screen point
  float expectedValue;
  Rect expectedFill;
};

TEST_F(SliderTest, PressingAlongTheTrackSetsTheValueInEachDirection) {
  // The slider spans x 440..840, y 340..380.
  const DirectionCase cases[] = {
      {SliderDirection::LeftToRight, {540, 360}, 12.5f, {440, 340, 100, 40}},
      {SliderDirection::RightToLeft, {540, 360}, 17.5f, {540, 340, 300, 40}},
      {SliderDirection::BottomToTop, {640, 350}, 12.5f, {440, 340, 400, 10}},
      {SliderDirection::TopToBottom, {640, 350}, 17.5f, {440, 350, 400, 30}},
      {SliderDirection::LeftToRight, {100, 360}, 10, {440, 340, 0, 40}},  // pressed left of it
  };
  for (const auto& c : cases) {
    slider->direction = c.direction;
    // Back to the middle, so that a value left by the row before cannot satisfy this one.
    slider->SetValueWithoutNotify(15);
    // Only the last row has its point off the slider. A press that begins out there would not land
    // on the slider at all, so that row starts inside and drags out.
    if (c.press.x > 440) {
      input.PressMouse(c.press);
      Step();
    } else {
      // Pressed on the slider, then dragged off its left end.
      input.PressMouse({540, 360});
      Step();
      // The press at 540 has already set 12.5. The drag to x 100 is far beyond the left end and is
      // held at the minimum, 10, with a fill of no width.
      input.MoveMouse(c.press);
      Step();
    }
    // The button has to come up before the next row, or its PressMouse would not begin a new
    // press.
    input.ReleaseMouse();
    Step();
    EXPECT_FLOAT_EQ(slider->value(), c.expectedValue) << static_cast<int>(c.direction);
    // Read after the last Step, when the layout has taken up the new value. The small tolerance
    // allows for rounding in the anchor arithmetic.
    const Rect f = ScreenRect(fill);
    EXPECT_NEAR(f.x, c.expectedFill.x, 1e-3f);
    EXPECT_NEAR(f.y, c.expectedFill.y, 1e-3f);
    EXPECT_NEAR(f.width, c.expectedFill.width, 1e-3f);
    EXPECT_NEAR(f.height, c.expectedFill.height, 1e-3f);
  }
}

// 15 is halfway between 10 and 20, so the handle's centre belongs at the middle of the screen, x
// 640. Its own width of 20 must survive being moved.
TEST_F(SliderTest, TheHandleSitsAtTheValueAndAnUnusableSliderIgnoresThePointer) {
  slider->SetValue(15);
  Step();
  EXPECT_NEAR(ScreenRect(handle).center().x, 640, 1e-3f);
  EXPECT_NEAR(ScreenRect(handle).width, 20, 1e-3f);
  slider->interactable = false;
  // On a usable slider this press would give 10.5, being 20 of 400 pixels along, so a value still
  // at 15 shows that it was ignored.
  input.PressMouse({460, 360});
  Step();
  input.ReleaseMouse();
  Step();
  EXPECT_EQ(slider->value(), 15);
}

class ToggleTest : public UiFixture {
 protected:
  // Builds a 60 x 60 toggle with a smaller mark as its child. The group is set before the starting
  // state, and that state is set silently, so nothing is heard while a test is still building its
  // scene.
  Toggle* MakeToggle(const std::string& name, Vec2 position, ToggleGroup* group, bool on) {
    GameObject* o = Element(canvasObject, name, position, {60, 60});
    GameObject* mark = Element(o, name + "Mark", {0, 0}, {40, 40});
    auto* t = o->AddComponent<Toggle>();
    t->graphic = Ref<Graphic>(mark->GetComponent<Image>());
    if (group) t->group = Ref<ToggleGroup>(group);
    t->SetIsOnWithoutNotify(on);
    // The name is captured by copy, because the listener outlives this call and the parameter with
    // it.
    t->valueChanged.Subscribe(*canvas, [this, name](bool isOn) { heard.push_back(name + (isOn ? " on" : " off")); });
    return t;
  }
  // Shared by all toggles of a test, so it also shows the order in which different toggles
  // reported.
  std::vector<std::string> heard;
};

TEST_F(ToggleTest, AClickFlipsItAndItsMarkFollows) {
  Toggle* t = MakeToggle("Sound", {0, 0}, nullptr, true);
  std::vector<bool> bound;
  // Listens to the same change by another route: the toggle's onValueChanged names this action,
  // and the call carries the new state. The direct listener fills `heard`, this one fills `bound`,
  // and both must agree.
  UIActions::Register("Test.Sound", *canvas, [&](const UIActionCall& call) { bound.push_back(call.isOn); });
  t->onValueChanged = {{"Test.Sound", ""}};
  // Position {0, 0} is the screen's centre. The mouse turns the toggle off and the finger turns it
  // on again, so the recorded states are false, then true.
  ClickMouse({640, 360});
  EXPECT_FALSE(t->isOn());
  EXPECT_FALSE(t->graphic.get()->enabled());
  input.TouchDown(0, {640, 360});
  Step();
  input.TouchUp(0);
  Step();
  EXPECT_TRUE(t->isOn());
  EXPECT_TRUE(t->graphic.get()->enabled());
  EXPECT_EQ(bound, (std::vector<bool>{false, true}));
  EXPECT_EQ(heard, (std::vector<std::string>{"Sound off", "Sound on"}));
  // The silent setter still has to update the mark. Only the listeners are left out, so the count
  // stays at two.
  t->SetIsOnWithoutNotify(false);
  EXPECT_FALSE(t->graphic.get()->enabled());
  EXPECT_EQ(heard.size(), 2u);
}

TEST_F(ToggleTest, AClickOnItsLabelFlipsItToo) {
  // A box at the left of a wide toggle, and a text beside it that the pointer alone would pass through.
  GameObject* o = Element(canvasObject, "Music", {0, 0}, {300, 48}, false);
  // The box spans x 494..534 and the label 560..780. The gap between them means the click on the
  // label's centre, x 670, cannot be landing on the box.
  GameObject* box = Element(o, "Box", {-126, 0}, {40, 40});
  GameObject* label = Element(o, "Label", {30, 0}, {220, 44}, false);
  label->AddComponent<Text>()->text = "Music";
  // Neither the toggle's own object nor the label has an Image here, unlike the toggles from
  // MakeToggle. The click on the text therefore has to find its way to the Toggle on the parent.
  auto* t = o->AddComponent<Toggle>();
  t->graphic = Ref<Graphic>(box->GetComponent<Image>());
  t->SetIsOnWithoutNotify(true);
  ClickMouse(ScreenRect(label).center());
  EXPECT_FALSE(t->isOn()) << "the label toggles its box";
  ClickMouse(ScreenRect(box).center());
  EXPECT_TRUE(t->isOn());
}

TEST_F(ToggleTest, AGroupKeepsOneOnAndSwitchesTheOthersOff) {
  auto* group = canvasObject->AddComponent<ToggleGroup>();
  Toggle* english = MakeToggle("English", {-100, 0}, group, true);
  Toggle* maori = MakeToggle("Maori", {100, 0}, group, false);
  Toggle* alone = MakeToggle("Alone", {0, 200}, nullptr, true);
  // Members are listed in the order they were made, and a toggle without a group is not among
  // them.
  EXPECT_EQ(group->Toggles(), (std::vector<Toggle*>{english, maori}));

  // x 740 is Maori, 100 right of the centre.
  ClickMouse({740, 360});
  EXPECT_TRUE(maori->isOn());
  EXPECT_FALSE(english->isOn());
  EXPECT_TRUE(alone->isOn()) << "not in the group";
  // The order matters: the toggle that loses reports before the one that wins, so a listener does
  // not hear of two being on at once.
  EXPECT_EQ(heard, (std::vector<std::string>{"English off", "Maori on"}));

  heard.clear();
  // The same toggle again. With allowSwitchOff false, neither a click nor SetAllTogglesOff may
  // leave the group empty, and since no state changes, nobody is told.
  ClickMouse({740, 360});
  EXPECT_TRUE(maori->isOn()) << "the one that is on cannot be clicked off";
  group->SetAllTogglesOff();
  EXPECT_TRUE(group->AnyTogglesOn()) << "not without allowSwitchOff";
  EXPECT_TRUE(heard.empty());

  // Once switching off is allowed, the same click empties the group.
  group->allowSwitchOff = true;
  ClickMouse({740, 360});
  EXPECT_FALSE(group->AnyTogglesOn());
  english->SetIsOn(true);
  // Unlike the repair of a starting state, this is an announced change: "English off" closes the
  // list below, which holds only what happened since the clear above.
  group->SetAllTogglesOff();
  EXPECT_FALSE(english->isOn());
  EXPECT_EQ(heard, (std::vector<std::string>{"Maori off", "English on", "English off"}));
}

TEST_F(ToggleTest, AGroupStartingWithSeveralOnKeepsTheFirst) {
  auto* group = canvasObject->AddComponent<ToggleGroup>();
  Toggle* first = MakeToggle("First", {-100, 0}, group, true);
  Toggle* second = MakeToggle("Second", {100, 0}, group, true);
  // Both were set on silently and the group puts that right during a frame, so the check has to
  // come after a Step. The first one made stays on.
  Step();
  EXPECT_TRUE(first->isOn());
  EXPECT_FALSE(second->isOn());
  EXPECT_FALSE(second->graphic.get()->enabled());
  EXPECT_TRUE(heard.empty()) << "a quiet repair of the authored state";
}

using TextFitTest = UiFixture;

// expectShrunk means a size below the authored 24. expectWarning marks text that is still too big
// at the minimum of 10.
struct FitCase {
  const char* what;
  const char* text;
  Vec2 box;
  bool wrap;
  bool expectShrunk;
  bool expectWarning;
};

TEST_F(TextFitTest, ALabelShrinksToFitDownToItsMinimumAndWarnsBelowIt) {
  const FitCase cases[] = {
      {"fits as it is", "Start", {200, 40}, false, false, false},
      {"too wide on one line", "Next Wave", {60, 40}, false, true, false},
      {"Maori, too wide on one line", "Te Ngaru e Whai Ake", {150, 40}, false, true, false},
      {"Maori with macrons, wrapped", "Kāore i rawaka te Kura! Me whakaputu anō", {140, 40}, true, true, false},
      {"cannot fit even at the minimum", "More Kura required!", {30, 12}, false, true, true},
      {"Maori cannot fit even at the minimum", "Kāore i rawaka te Kura!", {30, 12}, false, true, true},
  };
  for (const auto& c : cases) {
    GameObject* o = Element(canvasObject, c.what, {0, 0}, c.box, false);
    auto* label = o->AddComponent<Text>();
    label->text = c.text;
    label->fontSize = 24;
    label->minFontSize = 10;
    label->wrap = c.wrap;
    // A new capture for each row, so warnings from earlier labels are not counted.
    LogCapture log;
    const float size = label->FittedFontSize();
    EXPECT_EQ(size < 24, c.expectShrunk) << c.what << ": " << size;
    EXPECT_GE(size, 10) << c.what;
    EXPECT_EQ(log.Count(LogLevel::Warning), c.expectWarning ? 1 : 0) << c.what;
    if (c.expectWarning) {
      EXPECT_TRUE(log.Contains(c.text, LogLevel::Warning)) << "the warning names the text";
    }
    if (c.expectShrunk && !c.expectWarning) {
      // The largest whole size that fits: it fits, one more does not.
      const Vec2 at = c.wrap ? Draw2D::MeasureText(c.text, size, c.box.x) : Draw2D::MeasureText(c.text, size);
      const Vec2 above =
          c.wrap ? Draw2D::MeasureText(c.text, size + 1, c.box.x) : Draw2D::MeasureText(c.text, size + 1);
      EXPECT_LE(at.x, c.box.x + 0.5f) << c.what;
      EXPECT_LE(at.y, c.box.y + 0.5f) << c.what;
      // Overflowing in one direction is enough. A label fitted at 13, for instance, would have to
      // be too wide or too tall at 14.
      EXPECT_TRUE(above.x > c.box.x + 0.5f || above.y > c.box.y + 0.5f) << c.what;
    }
    // Asked again (every frame while drawn), it warns no more.
    label->FittedFontSize();
    EXPECT_EQ(log.Count(LogLevel::Warning), c.expectWarning ? 1 : 0) << c.what;
    o->SetActive(false);
  }
}

TEST_F(TextFitTest, SizesFromBadDataStayDrawable) {
  struct BadSize {
    float fontSize, minFontSize, lineSpacing;
  };
  // In turn: a huge size, an infinite one, NaN for both sizes, negative sizes, and a minimum far
  // above the font size together with infinite line spacing.
  const BadSize cases[] = {{1e30f, 10, 1},
                           {std::numeric_limits<float>::infinity(), 10, 1},
                           {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN(), 1},
                           {-5, -5, 1},
                           {24, 1e30f, std::numeric_limits<float>::infinity()}};
  for (const auto& c : cases) {
    GameObject* o = Element(canvasObject, "Label", {0, 0}, {120, 30}, false);
    auto* label = o->AddComponent<Text>();
    label->text = "Kāore i rawaka";
    label->fontSize = c.fontSize;
    label->minFontSize = c.minFontSize;
    label->lineSpacing = c.lineSpacing;
    const float size = label->FittedFontSize();
    // Written as two comparisons so that NaN fails too, as it compares false with both limits.
    EXPECT_TRUE(size >= 1 && size <= 1000) << c.fontSize << " gave " << size;
    Step();  // and it is drawn without running away
    o->SetActive(false);
  }
}

TEST_F(TextFitTest, BestFitOffKeepsTheSizeAndANewTextIsMeasuredAgain) {
  GameObject* o = Element(canvasObject, "Label", {0, 0}, {80, 30}, false);
  auto* label = o->AddComponent<Text>();
  label->fontSize = 24;
  label->text = "Life";
  // Short enough for 80 x 30 at full size, so nothing is shrunk.
  EXPECT_EQ(label->FittedFontSize(), 24);
  // The size found for the old text must not be reused: the longer text no longer fits the same
  // box at 24.
  label->SetText("Pounamu and Kura");
  EXPECT_LT(label->FittedFontSize(), 24);
  label->bestFit = false;
  // Without best fit the authored size is returned, even though this text was just shown to be too
  // big for its box.
  EXPECT_EQ(label->FittedFontSize(), 24);
  // Drawn through the interface, at the fitted size.
  label->bestFit = true;
  Step();
  // The recorder copies the queue during the Step, so drawn() is only worth reading after one. The
  // text arrives as a single command holding the whole string.
  ASSERT_GT(drawn().size(), 0u);
  EXPECT_EQ(DrawnTexts(), std::vector<std::string>{"Pounamu and Kura"});
}

// Filled images drawn off screen: a 200 x 200 white square in the middle of a black screen.
class DrawnTest : public UiFixture {
 protected:
  // The off-screen picture has the same size as the Screen, so layout coordinates can be used
  // directly as pixel coordinates. The check is an EXPECT because the fatal ASSERT macros return
  // from their function and cannot be used in a constructor.
  DrawnTest() {
    DataFolder::SetRoot(VANTOR_DATA_DIR);
    Images::Clear();
    renderer = &RenderService::Of(world);
    EXPECT_TRUE(renderer->EnableOffscreen(1280, 720));
    square = Element(canvasObject, "Square", {0, 0}, {200, 200})->GetComponent<Image>();
    square->type = ImageType::Filled;
  }
  // Offsets are from the screen's centre, with y pointing up. Red alone tells the white square
  // from the black background.
  bool Lit(float dx, float dy) { return renderer->ReadPixel(static_cast<int>(640 + dx), static_cast<int>(360 + dy)).r > 0.5f; }
  RenderService* renderer;
  Image* square;
};

// The origin's meaning depends on the method: 0 and 1 are left and right for Horizontal, and
// bottom and top for Vertical. The radial rows use 0, which starts at the top.
struct FillCase {
  const char* what;
  FillMethod method;
  int origin;
  bool clockwise;
  float amount;
  // Samples 60 px from the centre: right-up, right-down, left-down, left-up.
  bool ru, rd, ld, lu;
};

TEST_F(DrawnTest, LinearAndRadialFillsShowTheirShare) {
  const FillCase cases[] = {
      {"full", FillMethod::Horizontal, 0, true, 1, true, true, true, true},
      {"left half", FillMethod::Horizontal, 0, true, 0.5f, false, false, true, true},
      {"right half", FillMethod::Horizontal, 1, true, 0.5f, true, true, false, false},
      {"bottom half", FillMethod::Vertical, 0, true, 0.5f, false, true, true, false},
      {"top half", FillMethod::Vertical, 1, true, 0.5f, true, false, false, true},
      {"a quarter clockwise from the top", FillMethod::Radial360, 0, true, 0.25f, true, false, false, false},
      {"three quarters clockwise", FillMethod::Radial360, 0, true, 0.75f, true, true, true, false},
      {"a quarter anticlockwise", FillMethod::Radial360, 0, false, 0.25f, false, false, false, true},
      {"empty", FillMethod::Radial360, 0, true, 0, false, false, false, false},
  };
  // The square reaches 100 pixels from its centre, so each sample sits well inside its own
  // quarter, away from the edges of the fills. Three quarters clockwise from the top cover
  // right-up, right-down and left-down, leaving left-up dark.
  for (const auto& c : cases) {
    square->fillMethod = c.method;
    square->fillOrigin = c.origin;
    square->fillClockwise = c.clockwise;
    square->SetFillAmount(c.amount);
    Step();
    EXPECT_EQ(Lit(60, 60), c.ru) << c.what;
    EXPECT_EQ(Lit(60, -60), c.rd) << c.what;
    EXPECT_EQ(Lit(-60, -60), c.ld) << c.what;
    EXPECT_EQ(Lit(-60, 60), c.lu) << c.what;
  }
  // Amounts above a full fill are held at 1.
  square->SetFillAmount(7);
  EXPECT_EQ(square->fillAmount, 1);
}

TEST_F(DrawnTest, ASpriteKeepsItsProportionsWhenAsked) {
  // A square picture in a 200 x 100 element: stretched it fills the element, kept square it is 100 x 100.
  square->type = ImageType::Simple;
  square->sprite = "ui/white.svg";
  // The element now covers x 540..740 and y 310..410. The sample 80 to the right is inside that,
  // but outside the centred 100 x 100 square, which ends 50 from the centre. The one at (40, 40)
  // is inside both.
  square->GetComponent<RectTransform>()->sizeDelta = {200, 100};
  Step();
  EXPECT_TRUE(Lit(80, 0));
  square->preserveAspect = true;
  Step();
  EXPECT_FALSE(Lit(80, 0));
  EXPECT_TRUE(Lit(40, 40));
}

TEST_F(DrawnTest, AMaskClipsTheDrawingOfItsChildren) {
  // The square (x 540..740) masks a child that reaches 150 px past its right edge.
  square->type = ImageType::Simple;
  // Blue has no red in it, so the red channel shows the white child and the blue one the mask's
  // own picture.
  square->color = {0, 0, 1, 1};
  auto* mask = square->gameObject()->AddComponent<Mask>();
  // The child spans x 690..890, so 700 lies inside the mask and 800 beyond its edge at 740. The
  // point (600, 300) is on the square but clear of the child.
  Element(square->gameObject(), "Spill", {150, 0}, {200, 40});
  Step();
  auto spillAt = [&](int x) { return renderer->ReadPixel(x, 360).r > 0.5f; };  // the spill is white, the square blue
  EXPECT_TRUE(spillAt(700)) << "inside the mask";
  EXPECT_FALSE(spillAt(800)) << "outside the mask";
  EXPECT_GT(renderer->ReadPixel(600, 300).b, 0.5f) << "the mask's own picture";
  // Hiding the mask's picture must not stop the clipping: the child stays visible inside.
  mask->showMaskGraphic = false;
  Step();
  EXPECT_LT(renderer->ReadPixel(600, 300).b, 0.5f);
  EXPECT_TRUE(spillAt(700));
  // With the component off the child is drawn in full, so the point that was clipped before is now
  // white.
  mask->SetEnabled(false);
  Step();
  EXPECT_TRUE(spillAt(800));
}

}  // namespace
}  // namespace uitest
