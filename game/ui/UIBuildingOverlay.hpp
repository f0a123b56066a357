#pragma once
// The construction bars: a tower being built or upgraded shows its progress in a bar 20 pixels under it, from a pool
// of 20 bars (the first from the layout: its first child with a Slider) that clones more when all are in use.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Slider;
}

namespace Vantor {

class UnitTower;

class UIBuildingOverlay : public engine::Component {
  ENGINE_COMPONENT(UIBuildingOverlay)
  static inline engine::Ref<UIBuildingOverlay> instance;
  static constexpr int kPoolSize = 20;
  /// Screen pixels between the tower and its bar.
  static constexpr float kBarDrop = 20;
  std::vector<engine::Ref<engine::Slider>> buildingBarList;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  static UIBuildingOverlay* GetInstance() { return instance.get(); }
  /// Handler of the hub's construction and upgrade start: shows a bar for `tower` (valid during the call).
  void OnShowBar(UnitTower* tower);
  /// The first hidden bar, cloned when there is none.
  int GetUnusedBuildingBarIndex();

 private:
  engine::Routine BuildingBarRoutine(engine::Ref<UnitTower> tower);
  engine::SubscriptionId constructing_{};
  engine::SubscriptionId upgrading_{};
};

}  // namespace Vantor
