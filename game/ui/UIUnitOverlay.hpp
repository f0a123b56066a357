#pragma once
// One health bar over a damaged unit. Its placement and value follow the unit after every update of the frame; it
// hides itself and forgets the unit once the unit is healed to full, dies or goes away.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Image;
class Slider;
}  // namespace engine

namespace Vantor {

class Unit;

class UIUnitOverlay : public engine::Component {
  ENGINE_COMPONENT(UIUnitOverlay)
  /// The unit shown; none for a free bar.
  engine::Ref<Unit> unit;
  /// The bar on its own object; the images of its children "Bar" and "Image_Overlay". Found when created.
  engine::Ref<engine::Slider> sliderHP;
  engine::Ref<engine::Image> sliderHPImage;
  engine::Ref<engine::Image> sliderHPOutlineImage;
  engine::Color HPColorDefenders{0.2f, 0.6f, 1, 1};
  engine::Color HPOutlineColorDefenders{0, 0, 0, 1};
  engine::Color HPColorAttackers{1, 0.2f, 0.2f, 1};
  engine::Color HPOutlineColorAttackers{0, 0, 0, 1};

  void Awake() override;
  void LateUpdate() override;
  void Reflect(engine::Fields& f) override;

  /// Shows `tgtUnit` (valid during the call) in the colours of its side; a tower keeps the bar's own colours.
  void SetUnit(Unit* tgtUnit);
  /// Forgets the unit and hides the bar, after `timeTillRemoved` seconds of game time.
  engine::Routine RemoveUnitRoutine(float timeTillRemoved);
  /// Whether the bar should still show its unit: active, alive and below full health.
  bool ShowsLiveUnit() const;

 private:
  void RemoveUnit();
  engine::Color barColor_{1, 1, 1, 1};
  engine::Color outlineColor_{1, 1, 1, 1};
};

}  // namespace Vantor
