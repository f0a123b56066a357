/*
 * Keeps the hint setting in step between the stored preference, the switch in the scene and a
 * check box with the opposite meaning. Queries look first at the hold for the run, then at the
 * switch, then at the store.
 */
#include "game/ui/Hints.hpp"

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Toggle.hpp"
#include "game/meta/PlayerPrefUtil.hpp"

namespace Vantor {

void Hints::Awake() {
  if (!Instance) Instance = this;
  // Returns before the store is touched, so a run held off leaves the player's setting as it was.
  if (offForRun_) {
    HintsOn = false;
    return;
  }
  HintsOn = PlayerPrefUtil::GetHintsOn();
  PlayerPrefUtil::SetHints(HintsOn);
}

void Hints::OnDestroy() {
  if (Instance.get() == this) Instance.reset();
}

void Hints::ToggleHints(bool hintsOn) { SetHints(hintsOn); }

void Hints::SetHints(bool isOn) {
  HintsOn = isOn;
  PlayerPrefUtil::SetHints(isOn);
}

bool Hints::AreOn() {
  if (offForRun_) return false;
  const Hints* hints = Instance.get();
  return hints ? hints->HintsOn : PlayerPrefUtil::GetHintsOn();
}

// Inside a hold of true, a nested OffForRun(false) saves true and puts it back when it ends;
// scopes must therefore end in reverse order of their making.
Hints::OffForRun::OffForRun(bool off) : previous_(offForRun_) { offForRun_ = off; }

Hints::OffForRun::~OffForRun() { offForRun_ = previous_; }

void HintToggle::Start() {
  if (!_hintButton) _hintButton = gameObject()->GetComponent<engine::Toggle>();
  // The box is set before the handler is subscribed, and without notifying, so showing the state
  // does not count as a change by the player.
  SetToggle();
  if (engine::Toggle* toggle = _hintButton.get()) toggle->valueChanged.Subscribe(*this, [this](bool) { ToggleHints(); });
}

void HintToggle::OnDestroy() {
  if (engine::Toggle* toggle = _hintButton.get()) toggle->valueChanged.Unsubscribe(*this);
}

void HintToggle::Reflect(engine::Fields& f) { f("_hintButton", _hintButton); }

void HintToggle::SetToggle() {
  if (engine::Toggle* toggle = _hintButton.get()) toggle->SetIsOnWithoutNotify(!Hints::AreOn());
}

void HintToggle::ToggleHints() {
  const engine::Toggle* toggle = _hintButton.get();
  if (!toggle) return;
  if (Hints* hints = Hints::Instance.get())
    hints->SetHints(!toggle->isOn());
  else
    PlayerPrefUtil::SetHints(!toggle->isOn());
}

}  // namespace Vantor
