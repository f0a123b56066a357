/*
 * Checks which element the pointer finds on a small screen layout, and which events, clicks and
 * actions follow from that. Static tests ask Hit or RaycastAll directly. Event tests queue mouse
 * or touch input and call Step, which turns it into handler calls that the recorders append to a
 * shared log. The exact order of that log is what gets compared, so where a Step falls between two
 * inputs matters. Later tests bind actions and listeners to a button, then destroy, clone or hide
 * objects in the middle of an interaction.
 */
#include <gtest/gtest.h>

#include "UiFixture.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Interface.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/Text.hpp"

namespace uitest {
namespace {

// Screen (1280 x 720, scale 1): a full-screen backdrop; a panel of 400 x 300 in the middle, inside a fade group,
// holding a 200 x 100 button in its middle and a label beside it.
class PointerTest : public UiFixture {
 protected:
  PointerTest() {
    // Made first, so it lies beneath everything added to the canvas later and answers wherever
    // nothing above it takes the pointer.
    backdrop = Element(canvasObject, "Backdrop", {0, 0}, {0, 0}, true, {0, 0}, {1, 1});
    panel = Element(canvasObject, "Panel", {0, 0}, {400, 300});
    // The group sits on the panel, so its settings reach the button and the label as children, but
    // not the backdrop.
    group = panel->AddComponent<CanvasGroup>();
    button = Element(panel, "Button", {0, 0}, {200, 100});
    button->AddComponent<Button>();
    label = Element(panel, "Label", {0, 120}, {300, 40}, false);
    label->AddComponent<Text>()->text = "A label does not catch the pointer";
  }

  GameObject* backdrop;
  GameObject* panel;
  CanvasGroup* group;
  GameObject* button;
  GameObject* label;
  // Screen pixels, with y growing downwards. The panel covers 440..840 by 210..510 and the button
  // 540..740 by 310..410, so {460, 240} is on the panel but clear of the button.
  const Vec2 onButton{640, 360};
  const Vec2 onPanelOnly{460, 240};
  const Vec2 onLabel{640, 480};
};

struct GroupCase {
  const char* what;
  float alpha;
  bool interactable, blocks;
  const char* expectedOnButton;
  const char* expectedOnPanel;
};

// Either flag being false takes the whole panel out of the search, so the backdrop answers at both
// points. Alpha has no say in it: at 0 the button is still hit.
TEST_F(PointerTest, HitsThroughFadedAndNonInteractableGroups) {
  const GroupCase cases[] = {
      {"plain group", 1, true, true, "Button", "Panel"},
      {"faded out but usable: still blocks", 0, true, true, "Button", "Panel"},
      {"not interactable: blocks nothing, receives nothing", 1, false, true, "Backdrop", "Backdrop"},
      {"not blocking", 1, true, false, "Backdrop", "Backdrop"},
  };
  for (const auto& c : cases) {
    group->alpha = c.alpha;
    group->interactable = c.interactable;
    group->blocksRaycasts = c.blocks;
    // Stops the test when nothing is hit, because the next line dereferences the result.
    ASSERT_NE(Hit(onButton), nullptr) << c.what;
    EXPECT_EQ(Hit(onButton)->name(), c.expectedOnButton) << c.what;
    EXPECT_EQ(Hit(onPanelOnly)->name(), c.expectedOnPanel) << c.what;
  }
  // The group still holds the last case's blocks = false, so the panel under the label is passed
  // over as well and the answer is "Backdrop" rather than "Panel".
  EXPECT_EQ(Hit(onLabel)->name(), "Backdrop") << "a label is no pointer target by default";
}

TEST_F(PointerTest, NestedGroupsCombineAndIgnoreParentGroupsStartsAfresh) {
  GameObject* inner = Element(button, "Inner", {0, 0}, {50, 50});
  auto* innerGroup = inner->AddComponent<CanvasGroup>();
  group->alpha = 0.5f;
  innerGroup->alpha = 0.5f;
  // Alphas multiply up the chain: 0.5 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*inner), 0.25f);
  group->interactable = false;
  EXPECT_EQ(Hit(onButton)->name(), "Backdrop") << "the outer group switches the inner elements off too";
  EXPECT_FALSE(button->GetComponent<Button>()->IsInteractable());
  // The inner group now counts as if nothing were above it: it is hit although the outer group is
  // still off, and its alpha is its own 0.5 alone.
  innerGroup->ignoreParentGroups = true;
  EXPECT_EQ(Hit(onButton)->name(), "Inner");
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*inner), 0.5f);
}

TEST_F(PointerTest, TopmostIsTheLastDrawnAndHigherCanvasesWin) {
  GameObject* cover = Element(canvasObject, "Cover", {0, 0}, {100, 100});
  EXPECT_EQ(Hit(onButton), cover);
  std::vector<GameObject*> all;
  events().RaycastAll(onButton, all);
  // Ordered from the top down: cover, button, panel, backdrop. The count is asserted first because
  // the indexing below relies on it.
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[1], button);
  EXPECT_EQ(all[3], backdrop);

  GameObject* overlayObject = world.CreateObject("Overlay");
  // Sorting order outranks creation order between canvases: at 5 the popup lies over the whole
  // main canvas, at -5 beneath it.
  overlayObject->AddComponent<Canvas>()->sortingOrder = 5;
  GameObject* popup = Element(overlayObject, "Popup", {0, 0}, {10, 10});
  EXPECT_EQ(Hit(onButton), popup);
  overlayObject->GetComponent<Canvas>()->sortingOrder = -5;
  EXPECT_EQ(Hit(onButton), cover);
  cover->SetActive(false);
  EXPECT_EQ(Hit(onButton), button);
}

TEST_F(PointerTest, MaskClipsItsChildrenForThePointer) {
  // The panel spans x 440..840; the spill spans 740..1140, past the panel's right edge.
  auto* mask = panel->AddComponent<Mask>();
  GameObject* spill = Element(panel, "Spill", {300, 0}, {400, 50});
  // Both points lie within the spill and right of the button's edge at 740. Only x = 800 is also
  // within the panel, so the mask alone decides the difference.
  EXPECT_EQ(Hit({800, 360}), spill) << "inside the panel";
  EXPECT_EQ(Hit({1000, 360}), backdrop) << "outside the panel the child is clipped";
  mask->SetEnabled(false);
  EXPECT_EQ(Hit({1000, 360}), spill) << "without the mask the child reaches past its parent";
}

TEST_F(PointerTest, SmallButtonsAreHitWithinAtLeast48Units) {
  auto* scaler = canvasObject->AddComponent<CanvasScaler>();
  scaler->scaleFactor = 2;  // 48 units are 96 pixels
  GameObject* tiny = Element(canvasObject, "Tiny", {0, 200}, {20, 20});
  tiny->AddComponent<Button>();
  // At scale 2 the 20 units are drawn 40 pixels wide, reaching 20 from the centre. The 48 unit
  // minimum makes the hit area 96 pixels, reaching 48, so 47 hits and 49 misses.
  const Rect r = ScreenRect(tiny);
  EXPECT_EQ(r.width, 40);
  const Vec2 c = r.center();
  EXPECT_EQ(Hit(c + Vec2{47, 0}), tiny);
  EXPECT_EQ(Hit(c + Vec2{0, -47}), tiny);
  EXPECT_NE(Hit(c + Vec2{49, 0}), tiny);
  EXPECT_EQ(tiny->GetComponent<Button>()->minimumSize, Vec2(48, 48)) << "the default";
}

// Each input gets its own Step, so each change is seen separately. The number in the log is the
// pointer's id, which is -1 for the mouse.
TEST_F(PointerTest, EnterDownUpClickExitSequenceFromTheMouse) {
  std::vector<std::string> log;
  button->AddComponent<PointerRecorder>()->log = &log;
  panel->AddComponent<PointerRecorder>()->log = &log;

  input.MoveMouse(onPanelOnly);
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"Panel:Enter(-1)"}));
  input.MoveMouse(onButton);
  Step();
  input.PressMouse();
  Step();
  input.ReleaseMouse();
  Step();
  // A point outside the panel, so both elements are left at once. The child's exit is logged
  // before its parent's.
  input.MoveMouse({5, 5});
  Step();
  // The panel stays entered while the pointer is over its child; down, up and click go to the nearest handler.
  EXPECT_EQ(log, (std::vector<std::string>{"Panel:Enter(-1)", "Button:Enter(-1)", "Button:Down(-1)", "Button:Up(-1)",
                                           "Button:Click(-1)", "Button:Exit(-1)", "Panel:Exit(-1)"}));
}

TEST_F(PointerTest, ReleasingAwayFromThePressedElementIsNoClick) {
  std::vector<std::string> log;
  button->AddComponent<PointerRecorder>()->log = &log;
  input.PressMouse(onButton);
  Step();
  // The button gets its Exit here, yet the later Up still goes to it, since the release belongs to
  // the element that was pressed. Only the click depends on where the pointer is by then.
  input.MoveMouse(onPanelOnly);
  Step();
  input.ReleaseMouse();
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"Button:Enter(-1)", "Button:Down(-1)", "Button:Exit(-1)", "Button:Up(-1)"}));
}

TEST_F(PointerTest, TouchEntersOnPressAndExitsOnLift) {
  std::vector<std::string> log;
  button->AddComponent<PointerRecorder>()->log = &log;
  input.TouchDown(2, onButton);
  Step();
  EXPECT_TRUE(events().IsPointerOverElement(2));
  input.TouchUp(2);
  Step();
  EXPECT_TRUE(events().IsPointerOverElement(2)) << "still answered in the frame the finger lifts";
  // Exit is sent in the step of the lift itself, but the query goes on answering true until this
  // next step.
  Step();
  EXPECT_FALSE(events().IsPointerOverElement(2));
  EXPECT_EQ(log, (std::vector<std::string>{"Button:Enter(2)", "Button:Down(2)", "Button:Up(2)", "Button:Click(2)",
                                           "Button:Exit(2)"}));
  // A touch the system takes away is released without a click.
  log.clear();
  input.TouchDown(0, onButton);
  Step();
  input.TouchCancel(0);
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"Button:Enter(0)", "Button:Down(0)", "Button:Up(0)", "Button:Exit(0)"}));
}

TEST_F(PointerTest, TouchAndMouseAtOnce) {
  GameObject* other = Element(canvasObject, "Other", {-400, 0}, {200, 100});
  other->AddComponent<Button>();
  std::vector<std::string> log;
  button->AddComponent<PointerRecorder>()->log = &log;
  other->AddComponent<PointerRecorder>()->log = &log;
  // The centre of the other button: 640 - 400 = 240.
  const Vec2 onOther{240, 360};

  input.MoveMouse(onOther);
  input.TouchDown(0, onButton);
  Step();
  EXPECT_TRUE(events().IsPointerOverElement(-1));
  EXPECT_TRUE(events().IsPointerOverElement(0));
  EXPECT_FALSE(events().IsPointerOverElement(1));
  // Press and lift fall in the same step. Each pointer keeps its own pressed element, so the
  // finger's click on one button and the mouse's press on the other do not mix. In the log the
  // mouse comes first.
  input.PressMouse();
  input.TouchUp(0);
  Step();
  input.ReleaseMouse();
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"Other:Enter(-1)", "Button:Enter(0)", "Button:Down(0)", "Other:Down(-1)",
                                           "Button:Up(0)", "Button:Click(0)", "Button:Exit(0)", "Other:Up(-1)",
                                           "Other:Click(-1)"}));
  EXPECT_TRUE(events().IsPointerOverElement(-1)) << "the mouse still hovers";
  EXPECT_FALSE(Interface::IsPointerOverElement(0));
}

TEST_F(PointerTest, AClickCallsTheActionBoundInDataWithItsArgument) {
  std::vector<std::string> calls;
  UIActions::Register("Test.Pick", *canvas, [&](const UIActionCall& call) {
    // Joins sender, argument, pointer id and the argument as a number. "7" gives "Button 7 3 7";
    // the empty argument leaves two spaces in a row and reads as 0.
    calls.push_back(call.sender->name() + " " + std::string(call.argument) + " " + std::to_string(call.pointerId) +
                    " " + std::to_string(call.ArgumentInt()));
  });
  auto* b = button->GetComponent<Button>();
  b->onClick = {{"Test.Pick", "7"}, {"Test.Pick", ""}};
  int listened = 0;
  // Adds 1 for pointer 3 and 100 for another one, so a total of 1 proves a single call with the
  // right id.
  b->clicked.Subscribe(*canvas, [&](int pointerId) { listened += pointerId == 3 ? 1 : 100; });
  input.TouchDown(3, onButton);
  Step();
  EXPECT_TRUE(calls.empty()) << "the press alone is no click";
  input.TouchUp(3);
  Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"Button 7 3 7", "Button  3 0"}));
  EXPECT_EQ(listened, 1);

  b->interactable = false;
  ClickMouse(onButton);
  EXPECT_EQ(calls.size(), 2u) << "a button that is not interactable is not clicked";
}

TEST_F(PointerTest, UnknownActionsAreReportedOnceAndOwnedActionsDieWithTheirOwner) {
  LogCapture log;
  auto* b = button->GetComponent<Button>();
  b->onClick = {{"Nobody.Home", ""}};
  ClickMouse(onButton);
  ClickMouse(onButton);
  // Two clicks on the same unknown name, but one error.
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("Nobody.Home", LogLevel::Error));

  // The owner sits above the button (actions are found from the widget up) and is destroyed on its own.
  auto* ownerComponent = panel->AddComponent<ActionOwner>();
  int calls = 0;
  UIActions::Register("Owner.Act", *ownerComponent, [&](const UIActionCall&) { ++calls; });
  b->onClick = {{"Owner.Act", ""}};
  ClickMouse(onButton);
  EXPECT_EQ(calls, 1);
  // Only the component goes. Panel and button stay, so the button can still be clicked and the
  // missing action is down to its owner alone.
  world.Destroy(ownerComponent);
  Step();
  EXPECT_FALSE(UIActions::Has(*button, "Owner.Act"));
  ClickMouse(onButton);
  EXPECT_EQ(calls, 1);
}

TEST_F(PointerTest, AListenerIsNeverCalledOnceItsSubscriberIsFreed) {
  GameObject* owner = world.CreateObject("Listener");
  std::vector<std::string> heard;
  // The handler reads its subscriber through a raw pointer: only the tie to the subscriber keeps it safe.
  button->GetComponent<Button>()->clicked.Subscribe(*owner, [&heard, owner](int) { heard.push_back(owner->name()); });
  ClickMouse(onButton);
  world.Destroy(owner);
  // Lets the destruction take effect before the second click, which must then leave the list at
  // one entry.
  Step();
  ClickMouse(onButton);
  EXPECT_EQ(heard, std::vector<std::string>{"Listener"});
}

TEST_F(PointerTest, ACloneMadeUnderThePointerKeepsTheBindingsButNotThePointerOrTheListeners) {
  int bound = 0, listened = 0;
  UIActions::Register("Test.Count", *canvas, [&](const UIActionCall&) { ++bound; });
  auto* b = button->GetComponent<Button>();
  b->onClick = {{"Test.Count", ""}};
  b->clicked.Subscribe(*canvas, [&](int) { ++listened; });
  input.PressMouse(onButton);
  Step();
  // The copy has to be made while the original is hovered and pressed, or the checks on the copy
  // would prove nothing.
  ASSERT_TRUE(b->isPointerInside());
  ASSERT_TRUE(b->isPressed());
  // An offset of 110 is more than the button's height of 100, so the two do not overlap and each
  // click reaches one of them.
  GameObject* copy = Interface::Clone(*button, "Copy", {0, -110, 0});
  auto* cb = copy->GetComponent<Button>();
  EXPECT_FALSE(cb->isPointerInside());
  EXPECT_FALSE(cb->isPressed());
  EXPECT_EQ(cb->currentTint(), cb->normalColor);
  // Finishes the original's click: bound and listened are both 1 from here. The copy's click then
  // raises only bound, to 2.
  input.ReleaseMouse();
  Step();
  EXPECT_EQ(b->currentTint(), b->highlightedColor) << "the original is still under the mouse";
  ClickMouse(ScreenRect(copy).center());
  EXPECT_EQ(bound, 2) << "the original's click and the copy's";
  EXPECT_EQ(listened, 1) << "listeners belong to whoever added them, not to copies";
}

// Destroys its own element when clicked, and deactivates the panel when the pointer enters it.
class Wrecker : public Component, public PointerClickHandler, public PointerEnterHandler {
  ENGINE_COMPONENT(Wrecker)
  GameObject* hideOnEnter = nullptr;
  void OnPointerClick(const PointerEventData& e) override { Destroy(e.target); }
  void OnPointerEnter(const PointerEventData&) override {
    // Null unless a test sets it, so the Wrecker on the button acts on clicks only.
    if (hideOnEnter) hideOnEnter->SetActive(false);
  }
};

TEST_F(PointerTest, HandlersMayDestroyOrHideWhatThePointerIsOn) {
  std::vector<std::string> log;
  button->AddComponent<PointerRecorder>()->log = &log;
  button->AddComponent<Wrecker>();
  ClickMouse(onButton);
  Step();
  EXPECT_EQ(Interface::FindChild(*canvasObject, "Button"), nullptr);
  EXPECT_EQ(Hit(onButton), panel);
  input.MoveMouse({5, 5});
  Step();

  // Pressed, then gone before the release: the release reaches nothing and nothing breaks.
  GameObject* again = Element(panel, "Again", {0, 0}, {100, 100});
  again->AddComponent<Button>();
  input.PressMouse(onButton);
  Step();
  // Destroyed between press and release, so the pointer's pressed element is gone when the mouse
  // button comes up.
  world.Destroy(again);
  Step();
  input.ReleaseMouse();
  Step();

  // Hidden by an enter handler: the pointer falls through to what lies below.
  GameObject* trap = Element(canvasObject, "Trap", {0, 0}, {50, 50});
  // The trap hides itself, which means its own enter handler deactivates the element the pointer
  // has just entered.
  trap->AddComponent<Wrecker>()->hideOnEnter = trap;
  input.MoveMouse(onButton);
  Step();
  // The first step enters the trap and hides it; the second looks again and finds the panel, as
  // both buttons are destroyed by now.
  Step();
  EXPECT_FALSE(trap->activeSelf());
  EXPECT_EQ(events().hoveredElement(-1), panel);
}

}  // namespace
}  // namespace uitest
