/*
 * Hides one object, by default the backpack button, when the level starts and shows it again from
 * a given wave on. The same settings answer, without looking at the object, whether backpack use
 * is still held back.
 */
#include "game/ui/Disable_BackPack.hpp"

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "game/paths/SpawnManager.hpp"
#include "game/ui/UI_BackpackClose.hpp"

namespace Vantor {

void Disable_BackPack::Awake() { Instance = this; }

void Disable_BackPack::OnDestroy() {
  if (Instance.get() == this) Instance.reset();
}

bool Disable_BackPack::IsWithheld() {
  const Disable_BackPack* gate = Instance.get();
  if (!gate || !gate->disabledAtBeginning) return false;
  // A negative wave withholds for the whole level; with 4, ids 0 to 2 withhold and id 3 releases.
  return gate->enableOnWave < 0 || SpawnManager::GetCurrentWaveID() + 1 < gate->enableOnWave;
}

void Disable_BackPack::Start() {
  // The interface is made as the level loads, so its button is there by now.
  if (!objectToDisable)
    if (UI_BackpackClose* button = UI_BackpackClose::Instance.get()) objectToDisable = button->gameObject();
  if (engine::GameObject* object = objectToDisable.get(); object && disabledAtBeginning) object->SetActive(false);
}

void Disable_BackPack::Update() {
  engine::GameObject* object = objectToDisable.get();
  // The active state is the only memory of the work done: from the wave on, any frame that finds
  // the object inactive shows it again.
  if (!object || enableOnWave < 0 || object->activeSelf()) return;
  if (SpawnManager::GetCurrentWaveID() + 1 >= enableOnWave) object->SetActive(true);
}

void Disable_BackPack::Reflect(engine::Fields& f) {
  f("objectToDisable", objectToDisable)("disabledAtBeginning", disabledAtBeginning)("enableOnWave", enableOnWave);
}

}  // namespace Vantor
