#pragma once
// The player's hint switch: with hints off no tutorial card opens. Read from the store when made and stored again
// on every change; the check box of HintToggle is checked while hints are off.
//
// A run with nobody at the screen (the `run` tool and all it plays: nobody, the bot, a replay; benchmarks and tests
// that play levels) holds an OffForRun for its length: an open card stops game time, and nobody would close it.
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
  /// The switch's state; the stored one without a switch; off for a run held off.
  static bool AreOn();

  /// While one lives, hints count as off whatever the store says, and the player's stored setting is neither read
  /// nor written for them. Scopes nest; each restores what it found, so a test may hold `OffForRun(false)` to see
  /// cards inside a process that holds them off.
  class OffForRun {
   public:
    explicit OffForRun(bool off = true);
    ~OffForRun();
    OffForRun(const OffForRun&) = delete;
    OffForRun& operator=(const OffForRun&) = delete;

   private:
    bool previous_;
  };
  static bool SwitchedOffForRun() { return offForRun_; }

 private:
  static inline bool offForRun_ = false;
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
