#pragma once
// The backpack's fold-out panel: its toggle (the child "Button_Backpack") opens and closes it, and any press on
// the level outside the interface closes it; presses on the interface, the backpack's own buttons included, leave
// it open. It also gives each backpack button a counter of its stored items.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class GameObject;
class Toggle;
}  // namespace engine

namespace Vantor {

class UI_BackpackClose : public engine::Component {
  ENGINE_COMPONENT(UI_BackpackClose)
  /// The container of the backpack's buttons, shown while the toggle is on.
  engine::Ref<engine::GameObject> panelObj;
  /// The toggle of the child "Button_Backpack"; on means open.
  engine::Ref<engine::Toggle> backpackButton;
  /// The panel and every element below it, collected one frame after start.
  std::vector<engine::Ref<engine::GameObject>> backpackPanelChildren;

  static inline engine::Ref<UI_BackpackClose> Instance;

  void Awake() override;
  /// Collects the panel's buttons each time it shows: a level may hold the backpack back at first, and hiding it
  /// stops the collecting routine.
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;
  void Reflect(engine::Fields& f) override;

  static void CloseBackpack();
  void _CloseBackpack();
  static bool IsOpen();
  /// `parent` and all its descendants, depth first, `parent` first.
  static std::vector<engine::GameObject*> GetChildrenNested(engine::GameObject& parent);

 private:
  engine::Routine CollectChildren();
  /// Puts a counter on each backpack button of the ability bar.
  void AddCounters();
  static bool PrimaryWentDownOffTheInterface();
};

}  // namespace Vantor
