#pragma once
// The player's hint switch: with hints off no tutorial card opens. Read from the store when made and stored again
// on every change; the check box of HintToggle is checked while hints are off.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Toggle;
}

namespace Vantor {

class Hints : public engine::Component {
  ENGINE_COMPONENT(Hints)
  bool HintsOn = true;

  static inline engine::Ref<Hints> Instance;

  void Awake() override;
  void OnDestroy() override;
  void Reflect(engine::Fields&) override {}

  void ToggleHints(bool hintsOn);
  void SetHints(bool isOn);
  /// The switch's state; the stored one without a switch.
  static bool AreOn();
};

class HintToggle : public engine::Component {
  ENGINE_COMPONENT(HintToggle)
  /// Checked when hints are off; its own Toggle when unset.
  engine::Ref<engine::Toggle> _hintButton;

  void Start() override;
  void OnDestroy() override;
  void Reflect(engine::Fields& f) override;

  void SetToggle();
  /// Handler of the check box: hints are on exactly when it is not checked.
  void ToggleHints();
};

}  // namespace Vantor
