#pragma once
// A level's tutorial gate on the abilities "Comet" and "Backup": a withheld ability's button stays hidden, until
// its reactivation wave starts when one is given (-1: never in this level).
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class GameObject;
}

namespace Vantor {

class Disable_Abilites : public engine::Component {
  ENGINE_COMPONENT(Disable_Abilites)
  bool disableComet = false;
  int cometReactivateWave = -1;
  engine::Ref<engine::GameObject> cometObject;
  bool disableBackup = false;
  int backupReactivateWave = -1;
  engine::Ref<engine::GameObject> backupObject;

  static inline engine::Ref<Disable_Abilites> Instance;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void Reflect(engine::Fields& f) override;

  /// Whether the button of `abilityName` shows; a withheld one is remembered to be shown at its wave.
  static bool GetAbilityAvaialablity(std::string_view abilityName, engine::GameObject* abilityObject);
  /// Whether the level still holds `abilityName` back at the current wave: the command layer refuses to cast it
  /// (its button is hidden), so a player without the button, like the bot, cannot either.
  static bool IsWithheld(std::string_view abilityName);
};

}  // namespace Vantor
