// The interface's two steps of the frame: pointer routing right after the input, and layout and drawing after every
// LateUpdate.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"

namespace uitest {
namespace {

// Writes the frame number into a label in its LateUpdate.
class FrameLabel : public Component {
  ENGINE_COMPONENT(FrameLabel)
  Ref<Text> label;
  void LateUpdate() override { label->SetText("frame " + std::to_string(Time::frameCount())); }
};

// Notes, in its Update, whether the button's listener has run in this frame already.
class ClickWatcher : public Component {
  ENGINE_COMPONENT(ClickWatcher)
  long clickedFrame = -1;
  std::vector<std::string>* log = nullptr;
  void Update() override {
    if (clickedFrame == Time::frameCount()) log->push_back("Update after the click");
  }
};

using InterfaceSteps = UiFixture;

TEST_F(InterfaceSteps, ALabelChangedInLateUpdateByAnObjectMadeAfterTheCanvasShowsThatFramesText) {
  // The writer is made after the canvas, so its LateUpdate runs after everything of the canvas.
  auto* label = Element(canvasObject, "Label", {0, 0}, {400, 40}, false)->AddComponent<Text>();
  world.CreateObject("Writer")->AddComponent<FrameLabel>()->label = label;
  for (int frame = 1; frame <= 3; ++frame) {
    Step();
    EXPECT_EQ(DrawnTexts(), std::vector<std::string>{"frame " + std::to_string(frame)}) << "frame " << frame;
  }
}

TEST_F(InterfaceSteps, AClickIsHandledBeforeThatFramesUpdate) {
  GameObject* button = Element(canvasObject, "Button", {0, 0}, {200, 100});
  auto* b = button->AddComponent<Button>();
  std::vector<std::string> log;
  auto* watcher = world.CreateObject("Watcher")->AddComponent<ClickWatcher>();
  watcher->log = &log;
  b->clicked.Subscribe(*watcher, [&](int) {
    log.push_back("clicked");
    watcher->clickedFrame = Time::frameCount();
  });
  ClickMouse({640, 360});
  EXPECT_EQ(log, (std::vector<std::string>{"clicked", "Update after the click"}));
}

}  // namespace
}  // namespace uitest
