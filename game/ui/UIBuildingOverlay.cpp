/*
 * Turns each tower construction or upgrade event into a coroutine that borrows one bar, keeps it
 * under the tower frame by frame and hides it when the work ends. A bar's active flag is the only
 * record that it is taken, so the routine switches its bar on right after picking it, with no wait
 * between. The handlers are subscribed only while the component is enabled.
 */
#include "game/ui/UIBuildingOverlay.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "game/core/Vantor.hpp"
#include "game/towers/UnitTower.hpp"
#include "game/ui/UIScreenPosition.hpp"

namespace Vantor {

void UIBuildingOverlay::Awake() {
  instance = this;
  engine::Slider* first = gameObject()->GetComponentInChildren<engine::Slider>(true);
  // Without a slider the pool stays empty, and OnShowBar then ignores its events.
  if (!first) return;
  buildingBarList.push_back(first);
  // Starts at 1 because the layout's own bar counts: 1 + 19 copies = 20.
  for (int i = 1; i < kPoolSize; ++i) {
    engine::GameObject* copy = world()->Instantiate(*first->gameObject(), first->gameObject()->parent());
    buildingBarList.push_back(copy->GetComponent<engine::Slider>());
  }
  for (auto& bar : buildingBarList) bar->gameObject()->SetActive(false);
}

void UIBuildingOverlay::OnEnable() {
  constructing_ = Vantor::onTowerConstructingE.Subscribe(this, &UIBuildingOverlay::OnShowBar);
  upgrading_ = Vantor::onTowerUpgradingE.Subscribe(this, &UIBuildingOverlay::OnShowBar);
}

void UIBuildingOverlay::OnDisable() {
  Vantor::onTowerConstructingE.Unsubscribe(constructing_);
  Vantor::onTowerUpgradingE.Unsubscribe(upgrading_);
}

void UIBuildingOverlay::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void UIBuildingOverlay::OnShowBar(UnitTower* tower) {
  if (tower && !buildingBarList.empty()) StartCoroutine(BuildingBarRoutine(tower));
}

int UIBuildingOverlay::GetUnusedBuildingBarIndex() {
  for (size_t i = 0; i < buildingBarList.size(); ++i)
    if (!buildingBarList[i]->gameObject()->activeSelf()) return static_cast<int>(i);
  // The pool must not be empty here, which OnShowBar checks first. With 20 bars showing, the copy
  // becomes index 20.
  engine::GameObject* source = buildingBarList.front()->gameObject();
  buildingBarList.push_back(world()->Instantiate(*source, source->parent())->GetComponent<engine::Slider>());
  return static_cast<int>(buildingBarList.size()) - 1;
}

// Tower and bar are held as Refs and looked up again after each wait, since either may be
// destroyed between frames.
engine::Routine UIBuildingOverlay::BuildingBarRoutine(engine::Ref<UnitTower> tower) {
  engine::Ref<engine::Slider> bar = buildingBarList[GetUnusedBuildingBarIndex()];
  bar->gameObject()->SetActive(true);
  while (true) {
    UnitTower* built = tower.get();
    engine::Slider* slider = bar.get();
    if (!slider) co_return;
    // A vanished tower ends the loop like a finished one, so its bar still returns to the pool.
    if (!built || !built->IsInConstruction()) break;
    slider->SetValueWithoutNotify(built->GetBuildProgress());
    if (engine::Camera* camera = engine::Camera::main()) {
      const engine::Vec3 screen = camera->WorldToScreenPoint(built->transform().position());
      if (auto* rect = slider->GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition(UIScreenPosition::FromScreenPoint({screen.x, screen.y - kBarDrop}, *slider));
    }
    co_await engine::NextFrame{};
  }
  if (engine::Slider* slider = bar.get()) slider->gameObject()->SetActive(false);
}

}  // namespace Vantor
