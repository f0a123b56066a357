#pragma once
// Shows the wave timers below it during the last timeToDisplay seconds before a pending wave, drained by the time
// left, and hides them otherwise.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace Vantor {

class UI_Timer;

class UI_TimerController : public engine::Component {
  ENGINE_COMPONENT(UI_TimerController)
  static inline engine::Ref<UI_TimerController> Instance;
  /// Kept for the layouts that set it; the timers place themselves.
  engine::Vec2 _margin{20, 20};
  std::vector<engine::Ref<UI_Timer>> _timers;
  bool _showingTimers = true;
  /// Seconds before a wave during which the timers show.
  float timeToDisplay = 10;

  void Awake() override;
  /// Timers without an entrance take the level's entrances (the start of every path the spawner uses, in the
  /// order its waves name them); the first timer is copied for each entrance left over.
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void Reflect(engine::Fields& f) override;

  static void ShowTimers();
  static void HideTimers();
  /// Fills every timer to `timePercentage` (0..1).
  static void UpdateTime(float timePercentage);
  void _ShowTimers();
  void _HideTimers();
  void _UpdateTime(float timePercentage);

 private:
  void SetTimersShown(bool shown);
};

}  // namespace Vantor
