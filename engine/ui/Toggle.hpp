#pragma once
// An on/off switch (a check box): a click flips it; its `graphic` (the check mark) shows only while on. In a
// ToggleGroup, turning one on turns the others off, and the one that is on cannot be clicked off unless the group
// allows it; when a scene starts with several toggles of one group on, the first made stays on and the others are
// switched off quietly. A change calls the actions bound in data (with the new state), then the C++ listeners.
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UIAction.hpp"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public PointerClickHandler {
  ENGINE_COMPONENT(Toggle)
  Ref<Graphic> graphic;
  Ref<ToggleGroup> group;
  std::vector<UIAction> onValueChanged;
  /// C++ listeners of a change, each tied to its subscriber; they get the new state. A copy has none.
  Event<bool> valueChanged;

  void Reflect(Fields& f) override;
  void Awake() override;
  void Start() override;
  void OnPointerClick(const PointerEventData& event) override;

  bool isOn() const { return isOn_; }
  /// Changes the state (and the group's others); notifies when it changed.
  void SetIsOn(bool value);
  void SetIsOnWithoutNotify(bool value);

 private:
  void Set(bool value, bool notify);
  bool isOn_ = true;
};

}  // namespace engine
