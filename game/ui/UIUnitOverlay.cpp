/*
 * Runs one pooled health bar. SetUnit binds a unit and picks the colours; from then on LateUpdate
 * either moves and fills the bar or gives it up through RemoveUnit. That release also strikes the
 * unit from UIUnitOverlayManager's list, without which later damage would not bring up a bar for
 * it again.
 */
#include "game/ui/UIUnitOverlay.hpp"

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "game/creeps/UnitCreep.hpp"
#include "game/fx/FindHelper.hpp"
#include "game/ui/UIScreenPosition.hpp"
#include "game/ui/UIUnitOverlayManager.hpp"
#include "game/units/Unit.hpp"

namespace Vantor {

namespace {
engine::Image* ChildImage(const engine::Transform& root, std::string_view name) {
  engine::Transform* child = FindHelper::FindNestedChild(root, name);
  return child ? child->gameObject()->GetComponent<engine::Image>() : nullptr;
}
}  // namespace

void UIUnitOverlay::Awake() {
  sliderHP = GetComponent<engine::Slider>();
  sliderHPImage = ChildImage(transform(), "Bar");
  sliderHPOutlineImage = ChildImage(transform(), "Image_Overlay");
  // The images' colours are kept so that SetUnit can put them back when a bar that last showed a
  // creep goes to another kind of unit.
  if (engine::Image* bar = sliderHPImage.get()) barColor_ = bar->color;
  if (engine::Image* outline = sliderHPOutlineImage.get()) outlineColor_ = outline->color;
}

void UIUnitOverlay::SetUnit(Unit* tgtUnit) {
  unit = tgtUnit;
  engine::Color bar = barColor_;
  engine::Color outline = outlineColor_;
  if (tgtUnit && tgtUnit->IsCreep()) {
    const auto* creep = dynamic_cast<const UnitCreep*>(tgtUnit);
    // A creep that is not a UnitCreep fails the cast and is coloured as an attacker, like every
    // type other than Defense.
    const bool defender = creep && creep->type == _CreepType::Defense;
    bar = defender ? HPColorDefenders : HPColorAttackers;
    outline = defender ? HPOutlineColorDefenders : HPOutlineColorAttackers;
  }
  if (engine::Image* image = sliderHPImage.get()) image->color = bar;
  if (engine::Image* image = sliderHPOutlineImage.get()) image->color = outline;
}

bool UIUnitOverlay::ShowsLiveUnit() const {
  const Unit* shown = unit.get();
  // The null test must come first, as the rest reads the unit. The comparison is strict: at 50 of
  // 50 the bar goes, at 49 of 50 it stays.
  return shown && shown->gameObject()->activeInHierarchy() && !shown->IsDestroyed() && shown->HP < shown->GetFullHP();
}

void UIUnitOverlay::LateUpdate() {
  // Checked before anything else, so the code below can use the unit without another null test.
  if (!ShowsLiveUnit()) {
    RemoveUnit();
    return;
  }
  const Unit* shown = unit.get();
  const engine::GameObject* point = shown->healthBarPoint.get();
  const engine::Vec3 anchor = point ? point->transform().position() : shown->transform().position();
  if (auto* rect = GetComponent<engine::RectTransform>())
    rect->SetAnchoredPosition(UIScreenPosition::FromLevelPoint(anchor, *this));
  // The fill is a fraction, so 30 of 120 health gives 0.25. It is set without notifying, since
  // this is display and not player input.
  if (engine::Slider* slider = sliderHP.get()) slider->SetValueWithoutNotify(shown->HP / shown->GetFullHP());
}

void UIUnitOverlay::RemoveUnit() {
  // The manager is told while the reference still names the unit. A destroyed unit can no longer
  // be named here; the manager drops such dead entries at its next removal.
  if (Unit* shown = unit.get()) UIUnitOverlayManager::RemoveUnit(shown);
  unit = nullptr;
  gameObject()->SetActive(false);
}

engine::Routine UIUnitOverlay::RemoveUnitRoutine(float timeTillRemoved) {
  co_await engine::WaitForSeconds{timeTillRemoved};
  RemoveUnit();
}

void UIUnitOverlay::Reflect(engine::Fields& f) {
  Component::Reflect(f);
  f("HPColorDefenders", HPColorDefenders)("HPOutlineColorDefenders", HPOutlineColorDefenders)(
      "HPColorAttackers", HPColorAttackers)("HPOutlineColorAttackers", HPOutlineColorAttackers);
}

}  // namespace Vantor
