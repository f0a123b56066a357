/*
 * Holds back the two ability buttons and gives them back by wave. A button that asks whether it
 * may show is told no and its object is kept; the per-frame check switches that object on once its
 * wave is reached, while casting is judged separately from the flags and the wave.
 */
#include "game/ui/Disable_Abilites.hpp"

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "game/paths/SpawnManager.hpp"

namespace Vantor {

void Disable_Abilites::Awake() { Instance = this; }

void Disable_Abilites::OnDestroy() {
  if (Instance.get() == this) Instance.reset();
}

void Disable_Abilites::Reflect(engine::Fields& f) {
  f("disableComet", disableComet)("cometReactivateWave", cometReactivateWave);
  f("disableBackup", disableBackup)("backupReactivateWave", backupReactivateWave);
}

bool Disable_Abilites::GetAbilityAvaialablity(std::string_view abilityName, engine::GameObject* abilityObject) {
  Disable_Abilites* gate = Instance.get();
  if (!gate) return true;
  // The answer depends on the flag alone, not on the wave; keeping the object is what lets Update
  // show it later.
  if (abilityName == "Comet" && gate->disableComet) {
    gate->cometObject = abilityObject;
    return false;
  }
  if (abilityName == "Backup" && gate->disableBackup) {
    gate->backupObject = abilityObject;
    return false;
  }
  return true;
}

bool Disable_Abilites::IsWithheld(std::string_view abilityName) {
  const Disable_Abilites* gate = Instance.get();
  if (!gate) return false;
  auto withheld = [](bool disabled, int reactivateWave) {
    // With a reactivation wave of 3, ids 0 and 1 give 1 and 2 and withhold; id 2 gives 3 and
    // releases.
    return disabled && (reactivateWave < 0 || SpawnManager::GetCurrentWaveID() + 1 < reactivateWave);
  };
  if (abilityName == "Comet") return withheld(gate->disableComet, gate->cometReactivateWave);
  if (abilityName == "Backup") return withheld(gate->disableBackup, gate->backupReactivateWave);
  return false;
}

void Disable_Abilites::Update() {
  const int wave = SpawnManager::GetCurrentWaveID() + 1;
  for (auto [object, reactivate] : {std::pair{&cometObject, cometReactivateWave}, std::pair{&backupObject, backupReactivateWave}}) {
    engine::GameObject* button = object->get();
    if (!button || reactivate < 0 || wave < reactivate) continue;
    button->SetActive(true);
    // The pair holds a pointer to the member, so this clears the member itself and the button is
    // switched on just once.
    object->reset();
  }
}

}  // namespace Vantor
