/*
 * Turns taps into SDL events and steps the world after each, so a press and its release fall in
 * separate frames. Interface elements are found by walking child names down from the level
 * interface's object, and their centres go through the same tap as plain screen points.
 */
#include "tests/support/window/LevelWindowPlayer.hpp"

#include "engine/audio/Audio.hpp"
#include "engine/core/DataFolder.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Images.hpp"
#include "engine/render/Window.hpp"
#include "engine/scene/Resources.hpp"
#include "engine/ui/Interface.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/core/Vantor.hpp"
#include "game/ui/UIMainControl.hpp"
#include "tests/support/window/WindowEvents.hpp"

namespace testsupport {

void LevelWindowPlayer::Step() { world.Step(frameSeconds); }

bool LevelWindowPlayer::StepUntil(const std::function<bool()>& done, int frames) {
  // The condition is asked before each frame, so one that already holds costs no frame. It is
  // asked again for the result, so it must bear repeated calls.
  for (int i = 0; i < frames && !done(); ++i) Step();
  return done();
}

void LevelWindowPlayer::Push(SDL_Event e) {
  // The qualified name reaches the free function, which this member hides. A failed assertion
  // leaves only this method: its frame is skipped, but the caller carries on.
  ASSERT_TRUE(testsupport::Push(e)) << SDL_GetError();
  Step();
}

void LevelWindowPlayer::Tap(engine::Vec2 at) {
  if (touch) {
    Push(Finger(SDL_FINGERDOWN, finger, at));
    Push(Finger(SDL_FINGERUP, finger, at));
  } else {
    Push(MouseButton(SDL_MOUSEBUTTONDOWN, at));
    Push(MouseButton(SDL_MOUSEBUTTONUP, at));
  }
}

engine::GameObject* LevelWindowPlayer::Element(std::string_view path) const {
  engine::GameObject* object = Vantor::UIMainControl::instance->interfaceObj.get();
  // For "Panel/Button" the first pass finds Panel and leaves "Button"; the second finds no slash,
  // takes the whole rest and ends the loop. An empty path answers the interface object itself.
  for (std::string_view rest = path; object && !rest.empty();) {
    const auto slash = rest.find('/');
    object = engine::Interface::FindChild(*object, rest.substr(0, slash));
    rest = slash == std::string_view::npos ? "" : rest.substr(slash + 1);
  }
  return object;
}

engine::Vec2 LevelWindowPlayer::CentreOf(std::string_view path) const {
  engine::GameObject* element = Element(path);
  return element ? element->GetComponent<engine::RectTransform>()->screenRect().center() : engine::Vec2{-1, -1};
}

void LevelWindowPlayer::TapElement(std::string_view path) {
  // Returns before the tap when the element is missing, as CentreOf would then give (-1, -1).
  ASSERT_NE(Element(path), nullptr) << path;
  Tap(CentreOf(path));
}

engine::Vec2 LevelWindowPlayer::ScreenOf(const engine::Vec3& point) {
  const engine::Vec3 s = engine::Camera::main()->WorldToScreenPoint(point);
  return {s.x, s.y};
}

bool OpenLevelWindow(const char* title, const char* dataRoot) {
  engine::Audio::UseNullBackend();
  engine::DataFolder::SetRoot(dataRoot);
  engine::Images::Clear();
  return engine::Window::Open(title, 1280, 720);
}

void CloseLevelWindow() {
  engine::Resources::Clear();
  Vantor::Vantor::ResetDB();
  engine::Audio::Shutdown();
  engine::Window::Close();
}

std::string MouseOrTouch(const ::testing::TestParamInfo<bool>& info) { return info.param ? "Touch" : "Mouse"; }

}  // namespace testsupport
