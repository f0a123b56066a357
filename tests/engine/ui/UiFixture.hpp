#pragma once
// A world with one canvas on a fixed screen, and helpers that build elements in code. The world has the engine's
// services, with a recorder just before the renderer that keeps the interface draws the renderer is handed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/input/HeadlessInput.hpp"
#include "engine/platform/PlatformServices.hpp"
#include "engine/render/Draw2DQueue.hpp"
#include "engine/render/Screen.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PointerEvents.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIActions.hpp"
#include "support/HeadlessWorld.hpp"

namespace uitest {

using namespace engine;

using testsupport::kFrame;

/// Keeps a copy of the interface draws queued for each frame, taken as the renderer is about to draw them.
class DrawnInterface : public WorldService {
 public:
  void Render() override { commands = Draw2D::Queue(); }
  std::vector<Draw2DCommand> commands;  // the last frame's
};

/// The engine's services in their order, with the recorder between the interface and the renderer.
inline std::vector<ServiceFactory> ServicesWithRecorder() {
  return {&MakeService<SceneService>,   &MakeService<InputService>,    &MakeService<PhysicsWorld>,
          &MakeService<EventSystem>,    &MakeService<DrawnInterface>, &MakeService<RenderService>};
}

class UiFixture : public ::testing::Test {
 protected:
  UiFixture() {
    Screen::SetSize(1280, 720);
    canvasObject = world.CreateObject("Canvas");
    canvas = canvasObject->AddComponent<Canvas>();
  }
  ~UiFixture() override {
    Screen::SetSize(1280, 720);
  }

  /// An element under `parent` with a rectangle (anchors at the parent's centre unless given) and, optionally,
  /// an Image so that the pointer can hit it.
  GameObject* Element(GameObject* parent, const std::string& name, Vec2 position, Vec2 size, bool image = true,
                      Vec2 anchorMin = {0.5f, 0.5f}, Vec2 anchorMax = {0.5f, 0.5f}) {
    GameObject* o = world.CreateObject(name);
    o->SetParent(parent, false);
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(position);
    if (image) o->AddComponent<Image>();
    return o;
  }
  Rect ScreenRect(GameObject* o) { return o->GetComponent<RectTransform>()->screenRect(); }
  EventSystem& events() { return EventSystem::Of(world); }
  /// The interface draws of the last frame, as handed to the renderer.
  const std::vector<Draw2DCommand>& drawn() const { return world.GetService<DrawnInterface>()->commands; }
  /// The texts among them, in drawing order.
  std::vector<std::string> DrawnTexts() const {
    std::vector<std::string> texts;
    for (const Draw2DCommand& c : drawn())
      if (c.kind == Draw2DCommand::Kind::Text) texts.push_back(c.text);
    return texts;
  }
  /// The topmost element under a screen point.
  GameObject* Hit(Vec2 at) { return events().RaycastTopmost(at); }
  void Step() { world.Step(kFrame); }
  /// Press and release the mouse at a point over two frames.
  void ClickMouse(Vec2 at) {
    input.PressMouse(at);
    Step();
    input.ReleaseMouse();
    Step();
  }

  World world{ServicesWithRecorder()};
  HeadlessInput input;
  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
};

/// A component with no behaviour of its own, to own actions and listeners in tests.
class ActionOwner : public Component {
  ENGINE_COMPONENT(ActionOwner)
};

/// Writes every pointer event it gets as "name:Kind(id)" into a shared list.
class PointerRecorder : public Component, public PointerEnterHandler, public PointerExitHandler,
                        public PointerDownHandler, public PointerUpHandler, public PointerClickHandler {
  ENGINE_COMPONENT(PointerRecorder)
  std::vector<std::string>* log = nullptr;
  void Note(const char* kind, const PointerEventData& e) {
    if (log) log->push_back(gameObject()->name() + ":" + kind + "(" + std::to_string(e.pointerId) + ")");
  }
  void OnPointerEnter(const PointerEventData& e) override { Note("Enter", e); }
  void OnPointerExit(const PointerEventData& e) override { Note("Exit", e); }
  void OnPointerDown(const PointerEventData& e) override { Note("Down", e); }
  void OnPointerUp(const PointerEventData& e) override { Note("Up", e); }
  void OnPointerClick(const PointerEventData& e) override { Note("Click", e); }
};

}  // namespace uitest
