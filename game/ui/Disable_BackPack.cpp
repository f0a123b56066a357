#include "game/ui/Disable_BackPack.hpp"

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "game/paths/SpawnManager.hpp"

namespace Vantor {

void Disable_BackPack::Start() {
  if (engine::GameObject* object = objectToDisable.get(); object && disabledAtBeginning) object->SetActive(false);
}

void Disable_BackPack::Update() {
  engine::GameObject* object = objectToDisable.get();
  if (!object || enableOnWave < 0 || object->activeSelf()) return;
  if (SpawnManager::GetCurrentWaveID() + 1 >= enableOnWave) object->SetActive(true);
}

void Disable_BackPack::Reflect(engine::Fields& f) {
  f("objectToDisable", objectToDisable)("disabledAtBeginning", disabledAtBeginning)("enableOnWave", enableOnWave);
}

}  // namespace Vantor
