#pragma once
// A world with one canvas on a fixed screen, and helpers that build elements in code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/input/HeadlessInput.hpp"
#include "engine/render/Screen.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PointerEvents.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIActions.hpp"

namespace uitest {

using namespace engine;

inline constexpr float kFrame = 1.0f / 60.0f;

class UiFixture : public ::testing::Test {
 protected:
  UiFixture() {
    Screen::SetSize(1280, 720);
    canvasObject = world.CreateObject("Canvas");
    canvas = canvasObject->AddComponent<Canvas>();
  }
  ~UiFixture() override {
    Screen::SetSize(1280, 720);
    UIActions::Clear();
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

  World world;
  HeadlessInput input;
  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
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
