/*
 * Places a wave timer at its entrance's screen position, held inside a margin, and turns an arrow
 * towards the entrance when that lies outside. Each frame UpdatePosition clamps the projected
 * point, moves the dial there and passes the remaining offset to LookAt. The dial's fill comes
 * from outside through UpdateTimeDisplay, and a click on it asks for the next wave.
 */
#include "game/ui/UI_Timer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Animator.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Screen.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/core/PlayerCommands.hpp"
#include "game/fx/FindHelper.hpp"
#include "game/ui/UIScreenPosition.hpp"

namespace Vantor {

void UI_Timer::Awake() {
  _timerButton = GetComponent<engine::Button>();
  if (engine::Button* button = _timerButton.get()) button->clicked.Subscribe(*this, [this](int) { StartNextWave(); });
  _imageRadialTimer = GetComponent<engine::Image>();
  if (!_imageArrow)
    if (engine::Transform* arrow = FindHelper::FindNestedChild(transform(), "Arrow")) _imageArrow = arrow->gameObject();
  // The screen size is read once, so the margin and the clamping keep to the size at waking.
  _screenHeight = static_cast<float>(engine::Screen::height());
  _screenWidth = static_cast<float>(engine::Screen::width());
  // The margin grows with the screen height: 1080 pixels give 36 + 44 = 80.
  _padding = _screenHeight / 30 + 44;
}

void UI_Timer::OnEnable() {
  if (auto* animator = GetComponent<engine::Animator>(); animator && animator->HasState("Anim_Timer_Idle"))
    animator->Play("Anim_Timer_Idle");
}

void UI_Timer::Update() { UpdatePosition(); }

void UI_Timer::UpdateTimeDisplay(float radialPercentage) {
  if (engine::Image* image = _imageRadialTimer.get()) image->SetFillAmount(radialPercentage);
}

engine::Vec2 UI_Timer::ClampedScreenPoint() const {
  const engine::Camera* camera = engine::Camera::main();
  const engine::GameObject* start = _transformStartPoint.get();
  if (!camera || !start) return {_padding, _padding};
  const engine::Vec3 p = camera->WorldToScreenPoint(start->transform().position());
  // The inner max keeps the upper bound from falling below the lower one on a tiny screen, which
  // std::clamp does not allow. At 1920 by 1080 x stays within 80 to 1840 and y within 80 to 1000,
  // so an entrance at (-200, 500) puts the dial at (80, 500).
  return {std::clamp(p.x, _padding, std::max(_padding, _screenWidth - _padding)),
          std::clamp(p.y, _padding, std::max(_padding, _screenHeight - _padding))};
}

void UI_Timer::UpdatePosition() {
  const engine::Camera* camera = engine::Camera::main();
  const engine::GameObject* start = _transformStartPoint.get();
  if (!camera || !start) return;
  const engine::Vec2 clamped = ClampedScreenPoint();
  if (auto* rect = GetComponent<engine::RectTransform>())
    rect->SetAnchoredPosition(UIScreenPosition::FromScreenPoint(clamped, *this));
  // On the screen the arrow points from the dial to where the entrance shows, which is the level direction
  // from the dial's ground point to the entrance as the camera draws it.
  const engine::Vec3 entrance = camera->WorldToScreenPoint(start->transform().position());
  // For that entrance the offset is (-280, 0), so the arrow points left. An entrance inside the
  // margins gives a zero offset, and LookAt leaves the arrow as it was.
  if (_imageArrow) LookAt(engine::Vec2(entrance.x, entrance.y) - clamped);
}

void UI_Timer::LookAt(const engine::Vec2& lookDirection) {
  engine::GameObject* arrow = _imageArrow.get();
  // A near-zero vector has no direction, and normalizing it would divide by zero.
  if (!arrow || glm::length(lookDirection) < 1e-4f) return;
  const engine::Vec2 dir = glm::normalize(lookDirection);
  // The arrow art points up (screen +y); its angle about the screen's z axis turns it to `dir`.
  const float degrees = glm::degrees(std::atan2(-dir.x, dir.y));
  // Pointing up gives 0 degrees, right (1, 0) gives -90 and left (-1, 0) gives 90.
  const engine::Quat target = engine::Quaternion::Euler(0, 0, degrees);
  // Frames of 10 ms or longer reach a step of 1 and turn the arrow fully; a 4 ms frame covers 0.4
  // of the remaining turn.
  const float step = std::min(1.0f, engine::Time::deltaTime() * 100);
  arrow->transform().SetLocalRotation(engine::Quaternion::Slerp(arrow->transform().localRotation(), target, step));
  // The position is not eased: the arrow sits at arrowDistance from the dial in the new direction
  // at once.
  arrow->transform().SetLocalPosition(engine::Vec3(dir * arrowDistance, 0));
}

// The wave is requested through the command layer instead of being spawned from the interface.
void UI_Timer::StartNextWave() { PlayerCommands::Execute(PlayerCommand::SpawnNextWave()); }

void UI_Timer::Reflect(engine::Fields& f) {
  Component::Reflect(f);
  f("_transformStartPoint", _transformStartPoint)("_imageArrow", _imageArrow)("arrowDistance", arrowDistance);
}

}  // namespace Vantor
