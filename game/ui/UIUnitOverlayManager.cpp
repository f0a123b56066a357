/*
 * Hands out health bars from a pool that grows on demand. While enabled it listens for damage; a
 * unit not yet in unitList is entered there and bound to a free overlay, which then updates itself
 * and reports back through RemoveUnit. The list and the overlays must agree, because a unit still
 * listed is refused a new bar.
 */
#include "game/ui/UIUnitOverlayManager.hpp"

#include <algorithm>

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "game/core/Vantor.hpp"
#include "game/ui/UIMainControl.hpp"
#include "game/ui/UIUnitOverlay.hpp"
#include "game/units/Unit.hpp"

namespace Vantor {

void UIUnitOverlayManager::Awake() {
  instance = this;
  UIUnitOverlay* first = gameObject()->GetComponentInChildren<UIUnitOverlay>(true);
  if (!first) return;
  unitOverlayList.push_back(first);
  // Counting starts at 1 because the layout's own bar is already in the list: 19 clones make 20.
  for (int i = 1; i < kPoolSize; ++i) {
    engine::GameObject* copy = world()->Instantiate(*first->gameObject(), first->gameObject()->parent());
    unitOverlayList.push_back(copy->GetComponent<UIUnitOverlay>());
  }
  // Being inactive is half of what marks a bar as free, the other half being that it has no unit.
  for (auto& bar : unitOverlayList) bar->gameObject()->SetActive(false);
}

void UIUnitOverlayManager::Start() {
  if (!enableHPOverlay || !UIMainControl::EnableHPOverlay()) SetEnabled(false);
}

void UIUnitOverlayManager::OnEnable() {
  subscription_ = Vantor::onUnitDamagedE.Subscribe(this, &UIUnitOverlayManager::_OnUnitDamaged);
}

void UIUnitOverlayManager::OnDisable() { Vantor::onUnitDamagedE.Unsubscribe(subscription_); }

void UIUnitOverlayManager::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void UIUnitOverlayManager::OnUnitDamaged(Unit* unit) {
  if (UIUnitOverlayManager* manager = instance.get()) manager->_OnUnitDamaged(unit);
}

void UIUnitOverlayManager::_OnUnitDamaged(Unit* unit) {
  // The settings are tested here as well as in Start, since the static OnUnitDamaged gets here
  // without the subscription.
  if (!enableHPOverlay || !UIMainControl::EnableHPOverlay() || !unit || unitOverlayList.empty()) return;
  if (std::any_of(unitList.begin(), unitList.end(), [unit](const engine::Ref<Unit>& u) { return u.get() == unit; }))
    return;
  unitList.push_back(unit);
  UIUnitOverlay* bar = unitOverlayList[GetUnusedUnitOverlayIndex()].get();
  // The unit is set before the bar is switched on: a bar that updates without a unit hides itself
  // again.
  bar->SetUnit(unit);
  bar->gameObject()->SetActive(true);
}

void UIUnitOverlayManager::RemoveUnit(Unit* unit) {
  UIUnitOverlayManager* manager = instance.get();
  if (!manager) return;
  // Dead references are swept out too, which covers units destroyed before their bar could name
  // them.
  std::erase_if(manager->unitList, [unit](const engine::Ref<Unit>& u) { return !u || u.get() == unit; });
}

int UIUnitOverlayManager::GetUnusedUnitOverlayIndex() {
  // Both conditions must hold, so a bar that is hidden but still bound to a unit is not handed out
  // twice.
  for (size_t i = 0; i < unitOverlayList.size(); ++i)
    if (!unitOverlayList[i]->unit && !unitOverlayList[i]->gameObject()->activeSelf()) return static_cast<int>(i);
  engine::GameObject* source = unitOverlayList.front()->gameObject();
  engine::GameObject* copy = world()->Instantiate(*source, source->parent());
  copy->SetActive(false);
  unitOverlayList.push_back(copy->GetComponent<UIUnitOverlay>());
  // The clone was appended, so with 20 bars in use the new one has index 20.
  return static_cast<int>(unitOverlayList.size()) - 1;
}

void UIUnitOverlayManager::Reflect(engine::Fields& f) {
  Component::Reflect(f);
  f("enableHPOverlay", enableHPOverlay);
}

}  // namespace Vantor
