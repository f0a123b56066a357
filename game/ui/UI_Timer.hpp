#pragma once
// A countdown dial for one attacker entrance, drawn on the screen where the entrance is, held inside the screen's
// padded border when the entrance is out of view, with its arrow pointing at the entrance. A tap calls the next
// wave at once.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

namespace Vantor {

class UI_Timer : public engine::Component {
  ENGINE_COMPONENT(UI_Timer)
  /// The entrance it points at.
  engine::Ref<engine::GameObject> _transformStartPoint;
  /// Its own radial image, filled by the time left.
  engine::Ref<engine::Image> _imageRadialTimer;
  /// The arrow; the child "Arrow" when not set.
  engine::Ref<engine::GameObject> _imageArrow;
  engine::Ref<engine::Button> _timerButton;
  /// Screen size in pixels, taken when created.
  float _screenHeight = 0;
  float _screenWidth = 0;
  /// Pixels kept from the screen edges: screen height / 30 + 44, set when created.
  float _padding = 100;
  /// Interface units from the dial's centre to its arrow.
  float arrowDistance = 40;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void Reflect(engine::Fields& f) override;

  /// Fills the dial to `radialPercentage` (0..1).
  void UpdateTimeDisplay(float radialPercentage);
  /// Places the dial at the entrance's screen point, clamped into the padded border, and aims the arrow.
  void UpdatePosition();
  /// The screen point (pixels) the dial sits at this frame.
  engine::Vec2 ClampedScreenPoint() const;
  /// Turns the arrow towards the screen direction `lookDirection`, at most all the way in one frame.
  void LookAt(const engine::Vec2& lookDirection);
  /// The tap: calls the next wave through the player commands.
  void StartNextWave();
};

}  // namespace Vantor
