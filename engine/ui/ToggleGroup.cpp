/*
 * Finds a group's members by searching the world on each call instead of keeping a list, so
 * membership follows each toggle's `group` reference. Outside a world the list is empty and
 * AnyTogglesOn() is false.
 */
#include "engine/ui/ToggleGroup.hpp"

#include "engine/core/Fields.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Toggle.hpp"

namespace engine {

void ToggleGroup::Reflect(Fields& f) {
  Component::Reflect(f);
  f("allowSwitchOff", allowSwitchOff);
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
  std::vector<Toggle*> found;
  if (World* w = world())
    for (Toggle* t : w->FindObjectsOfType<Toggle>())
      if (t->group.get() == this) found.push_back(t);
  return found;
}

bool ToggleGroup::AnyTogglesOn() const {
  for (Toggle* t : Toggles())
    if (t->isOn()) return true;
  return false;
}

void ToggleGroup::SetAllTogglesOff() {
  if (!allowSwitchOff) return;
  for (Toggle* t : Toggles()) t->SetIsOn(false);
}

}  // namespace engine
