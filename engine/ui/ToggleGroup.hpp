#pragma once
// Toggles that exclude each other (radio buttons): the toggles whose `group` is this.
#include <vector>

#include "engine/core/Component.hpp"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
  ENGINE_COMPONENT(ToggleGroup)
  bool allowSwitchOff = false;

  void Reflect(Fields& f) override;
  /// The live, active toggles of this group, in creation order.
  std::vector<Toggle*> Toggles() const;
  bool AnyTogglesOn() const;
  /// Turns every toggle of the group off (notifying) when allowSwitchOff; else does nothing.
  void SetAllTogglesOff();
};

}  // namespace engine
