#pragma once
// The health bars: a unit gets a bar from the pool at its first damage; the pool starts with 20 bars (the first
// from the layout, its first child with a UIUnitOverlay) and clones more when all are in use.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"

namespace Vantor {

class Unit;
class UIUnitOverlay;

class UIUnitOverlayManager : public engine::Component {
  ENGINE_COMPONENT(UIUnitOverlayManager)
  /// The level's health bars; none while the level has none.
  static inline engine::Ref<UIUnitOverlayManager> instance;
  static constexpr int kPoolSize = 20;
  /// The player's setting for health bars; off, no bar is ever shown.
  bool enableHPOverlay = true;
  /// The units that have a bar.
  std::vector<engine::Ref<Unit>> unitList;
  std::vector<engine::Ref<UIUnitOverlay>> unitOverlayList;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Reflect(engine::Fields& f) override;

  static UIUnitOverlayManager* GetInstance() { return instance.get(); }
  /// Handler of the hub's unit damage: gives the unit (valid during the call) a bar unless it has one.
  static void OnUnitDamaged(Unit* unit);
  void _OnUnitDamaged(Unit* unit);
  /// The unit no longer has a bar.
  static void RemoveUnit(Unit* unit);
  /// The first bar without a unit, cloned when there is none.
  int GetUnusedUnitOverlayIndex();

 private:
  engine::SubscriptionId subscription_{};
};

}  // namespace Vantor
