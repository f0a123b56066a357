// Named actions are found from the widget up, and each registration belongs to its owner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Toggle.hpp"

namespace uitest {
namespace {

// Two tower panels side by side, each with its owner component and a Sell button bound to "TowerPanel.Sell".
class UIActionsTest : public UiFixture {
 protected:
  UIActionsTest() {
    for (int i = 0; i < 2; ++i) {
      const std::string name = i == 0 ? "Left" : "Right";
      GameObject* panel = Element(canvasObject, name, {i == 0 ? -300.0f : 300.0f, 0}, {400, 300});
      panels.push_back(panel);
      owners.push_back(panel->AddComponent<ActionOwner>());
      GameObject* sell = Element(panel, "Sell", {0, 0}, {200, 100});
      sell->AddComponent<Button>()->onClick = {{"TowerPanel.Sell", ""}};
      buttons.push_back(sell);
    }
  }
  /// Registers "TowerPanel.Sell" for a panel's owner: it notes the panel's name and the clicked widget's.
  void RegisterSell(int panel, const std::string& note = "") {
    ActionOwner* owner = owners[static_cast<size_t>(panel)];
    UIActions::Register("TowerPanel.Sell", *owner, [this, owner, note](const UIActionCall& call) {
      heard.push_back(owner->gameObject()->name() + note + " sells for " + call.sender->parent()->name());
    });
  }
  const Vec2 onLeft{340, 360};
  const Vec2 onRight{940, 360};
  std::vector<GameObject*> panels, buttons;
  std::vector<ActionOwner*> owners;
  std::vector<std::string> heard;
};

TEST_F(UIActionsTest, TwoOwnersOfOneActionNameEachAnswerTheirOwnWidgets) {
  RegisterSell(0);
  RegisterSell(1);
  ClickMouse(onRight);
  ClickMouse(onLeft);
  EXPECT_EQ(heard, (std::vector<std::string>{"Right sells for Right", "Left sells for Left"}));
  EXPECT_TRUE(UIActions::Has(*buttons[0], "TowerPanel.Sell"));
  EXPECT_FALSE(UIActions::Has(*canvasObject, "TowerPanel.Sell")) << "nothing above the canvas answers it";
}

TEST_F(UIActionsTest, RegisteringANameAgainForTheSameOwnerReplacesItWithAWarning) {
  LogCapture log;
  RegisterSell(0);
  RegisterSell(1);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0) << "another owner is no replacement";
  RegisterSell(0, " again");
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("TowerPanel.Sell", LogLevel::Warning));
  ClickMouse(onLeft);
  ClickMouse(onRight);
  EXPECT_EQ(heard, (std::vector<std::string>{"Left again sells for Left", "Right sells for Right"}));
}

TEST_F(UIActionsTest, TheNearestOwnerAboveTheWidgetAnswers) {
  auto* outer = canvasObject->AddComponent<ActionOwner>();
  UIActions::Register("TowerPanel.Sell", *outer, [this](const UIActionCall&) { heard.push_back("canvas"); });
  RegisterSell(1);
  ClickMouse(onLeft);   // the left panel has no handler of its own
  ClickMouse(onRight);  // the right panel's own comes before the canvas's
  EXPECT_EQ(heard, (std::vector<std::string>{"canvas", "Right sells for Right"}));
}

TEST_F(UIActionsTest, AnOwnerNotAboveTheWidgetIsNotReached) {
  LogCapture log;
  auto* elsewhere = world.CreateObject("Elsewhere")->AddComponent<ActionOwner>();
  UIActions::Register("TowerPanel.Sell", *elsewhere, [this](const UIActionCall&) { heard.push_back("elsewhere"); });
  ClickMouse(onLeft);
  ClickMouse(onLeft);
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(log.Count(LogLevel::Error), 1) << "reported once";
  EXPECT_TRUE(log.Contains("TowerPanel.Sell", LogLevel::Error));
}

TEST_F(UIActionsTest, AFreedPanelsActionsGoWithItAndTheOtherPanelKeepsItsOwn) {
  RegisterSell(0);
  RegisterSell(1);
  world.Destroy(panels[0]);
  Step();
  // A new panel in its place (its objects may take the freed slots) answers nothing until it registers.
  GameObject* panel = Element(canvasObject, "Left", {-300, 0}, {400, 300});
  GameObject* sell = Element(panel, "Sell", {0, 0}, {200, 100});
  sell->AddComponent<Button>()->onClick = {{"TowerPanel.Sell", ""}};
  LogCapture log;
  ClickMouse(onLeft);
  ClickMouse(onRight);
  EXPECT_EQ(heard, std::vector<std::string>{"Right sells for Right"});
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(UIActionsTest, UnregisterRemovesOneNameOrEveryActionOfTheOwner) {
  RegisterSell(0);
  UIActions::Register("TowerPanel.Upgrade", *owners[0], [](const UIActionCall&) {});
  UIActions::Unregister(*owners[1], "TowerPanel.Sell");  // not its own: nothing happens
  EXPECT_TRUE(UIActions::Has(*buttons[0], "TowerPanel.Sell"));
  UIActions::Unregister(*owners[0], "TowerPanel.Sell");
  EXPECT_FALSE(UIActions::Has(*buttons[0], "TowerPanel.Sell"));
  EXPECT_TRUE(UIActions::Has(*buttons[0], "TowerPanel.Upgrade"));
  UIActions::Unregister(*owners[0]);
  EXPECT_FALSE(UIActions::Has(*buttons[0], "TowerPanel.Upgrade"));
}

// Each widget calls its bound actions, then its listeners; an action that frees the widget ends both.
struct FreeingCase {
  const char* widget;
  // Adds the widget to `o`, binds `actions` and subscribes `listener` to it; answers how to set it off.
  std::function<std::function<void()>(GameObject* o, std::vector<UIAction> actions, const Object& owner,
                                      std::function<void()> listener)>
      make;
};
// A failing case names itself rather than printing its bytes.
void PrintTo(const FreeingCase& c, std::ostream* os) { *os << c.widget; }

class ActionsThatFreeTheWidget : public UiFixture, public ::testing::WithParamInterface<FreeingCase> {};

TEST_P(ActionsThatFreeTheWidget, EndTheWalkAndTellNoListener) {
  // The freeing action last, and with one more after it.
  const std::vector<std::vector<UIAction>> bindings = {{{"Test.Note", ""}, {"Test.Free", ""}},
                                                       {{"Test.Note", ""}, {"Test.Free", ""}, {"Test.Note", ""}}};
  for (const std::vector<UIAction>& actions : bindings) {
    SCOPED_TRACE(std::to_string(actions.size()) + " actions");
    std::vector<std::string> heard;
    GameObject* root = world.CreateObject("Canvas");
    root->AddComponent<Canvas>();
    auto* owner = root->AddComponent<ActionOwner>();
    UIActions::Register("Test.Note", *owner, [&](const UIActionCall& call) { heard.push_back(call.sender->name()); });
    UIActions::Register("Test.Free", *owner, [&](const UIActionCall&) {
      heard.push_back("free");
      world.DestroySceneObjects();  // frees at once, as a scene switch does
    });
    GameObject* widget = Element(root, GetParam().widget, {0, 0}, {200, 100});
    // The listener's subscriber outlives the scene: only the widget's end keeps the listener from being told.
    Object listenerOwner;
    const std::function<void()> setOff =
        GetParam().make(widget, actions, listenerOwner, [&] { heard.push_back("listener"); });
    setOff();
    EXPECT_EQ(heard, (std::vector<std::string>{GetParam().widget, "free"}));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Widgets, ActionsThatFreeTheWidget,
    ::testing::Values(
        FreeingCase{"Button",
                    [](GameObject* o, std::vector<UIAction> actions, const Object& owner, std::function<void()> told) {
                      auto* b = o->AddComponent<Button>();
                      b->onClick = std::move(actions);
                      b->clicked.Subscribe(owner, [told](int) { told(); });
                      return std::function<void()>([b] { b->Press(); });
                    }},
        FreeingCase{"Slider",
                    [](GameObject* o, std::vector<UIAction> actions, const Object& owner, std::function<void()> told) {
                      auto* s = o->AddComponent<Slider>();
                      s->onValueChanged = std::move(actions);
                      s->valueChanged.Subscribe(owner, [told](float) { told(); });
                      return std::function<void()>([s] { s->SetValue(0.5f); });
                    }},
        FreeingCase{"Toggle",
                    [](GameObject* o, std::vector<UIAction> actions, const Object& owner, std::function<void()> told) {
                      auto* t = o->AddComponent<Toggle>();
                      t->onValueChanged = std::move(actions);
                      t->valueChanged.Subscribe(owner, [told](bool) { told(); });
                      return std::function<void()>([t] { t->SetIsOn(false); });
                    }}),
    [](const ::testing::TestParamInfo<FreeingCase>& info) { return std::string(info.param.widget); });

}  // namespace
}  // namespace uitest
